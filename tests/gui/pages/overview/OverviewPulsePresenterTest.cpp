/*
 * Checks the pulse metrics: which appear, in what order, with what value, and which day each one
 * counts. A Fixture owns the data and its state() hands the presenter pointers into it, so a test
 * alters the fixture and compares the metrics that come back. The clock is set to an evening when
 * Bogotá and UTC have different dates, and the data differs from day to day, so counting the wrong
 * day would give another number.
 */
#include "gui/pages/overview/OverviewPulsePresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace overview_pulse_presenter_test {

using Presenter = OverviewPulsePresenter;

// 2026-12-14 23:30 in Bogotá (UTC-5) is already 2026-12-15 04:30 UTC.
const Date kLateEvening = dateFromUnixSeconds(1797309000);
const Date kUtcDay15 = dateFromUnixSeconds(1797292800);   // 2026-12-15 00:00 UTC
const Date kUtcDay14 = dateFromUnixSeconds(1797206400);   // 2026-12-14 00:00 UTC
// Midnight in Bogotá comes five hours after midnight UTC, hence 18000 seconds more than kUtcDay14.
const Date kLocalDay14 = dateFromUnixSeconds(1797224400); // 2026-12-14 00:00 in Bogotá

std::vector<std::string> ids(const std::vector<Presenter::Metric>& metrics) {
    std::vector<std::string> result;
    for (const auto& metric : metrics)
        result.push_back(metric.id);
    return result;
}

// created is in milliseconds, hence the factor of 1000. The uid is made from the time, so
// deployments at different seconds get different uids.
Deployment deployment(double unixSeconds) {
    Deployment result;
    result.uid = std::to_string(unixSeconds);
    result.created = unixSeconds * 1000;
    return result;
}

// States point into the fixture, so it must outlive them. Replacing an element of data keeps its
// address, but growing the vector could move the elements and leave those pointers dangling.
struct Fixture {
    GitHubSnapshot github{Repository("acme/web"), {}, {}, {}, {}, {}, std::nullopt};
    VercelSnapshot vercel;
    std::vector<IntegrationData> data;

    Fixture() {
        StripeSnapshot stripe;
        // The total of 9000 differs from both daily amounts, so a metric taken from it would read
        // $90.00 instead of $12.50.
        stripe.totals = {{"USD", 0, 0, 0, 9000, 2}};
        stripe.daily = {{kUtcDay14, "USD", 4000}, {kUtcDay15, "USD", 1250}};
        DataFastSnapshot datafast;
        datafast.overview.visitors = 1234;
        SentrySnapshot sentry;
        sentry.issues.resize(1);
        AgentMetricsSnapshot agents;
        // The two sources on the 15th add up to 3, while the 14th has 5, so the value tells which
        // day was counted.
        agents.days = {
            {"2026-12-14", "claude-code", 5}, {"2026-12-15", "claude-code", 2}, {"2026-12-15", "other", 1}};
        LinearSnapshot linear;
        linear.issues.resize(4);
        // The order matters: the cases below reach Stripe as data[0] and Sentry as data[2].
        data = {IntegrationData(stripe), IntegrationData(datafast), IntegrationData(sentry),
                IntegrationData(agents), IntegrationData(linear)};
        github.commitActivity = {{kLocalDay14 - std::chrono::hours(24), 2}, {kLocalDay14, 1234}};
        // Two deployments on the local day (one after UTC midnight), one the day before.
        vercel.deployments = {deployment(1797307200), deployment(1797260000), deployment(1797220000)};
    }

    OverviewState state(std::vector<IntegrationKind> kinds) {
        OverviewState result;
        result.language = "en";
        result.locale = "en_US";
        result.timeZoneId = "America/Bogota";
        result.now = kLateEvening;
        result.githubRepository = "acme/web";
        result.snapshot = &github;
        result.hasVercel = true;
        result.vercelSnapshot = &vercel;
        result.connectedKinds = kinds;
        // All the data goes in, whether or not its kind is in kinds, so it is connectedKinds that
        // must keep a metric out.
        for (const IntegrationData& item : data)
            result.data[item.kind()] = &item;
        return result;
    }
};

TEST(OverviewPulsePresenterTest, KeepsTheFirstFourInOrder) {
    Fixture fixture;
    // linear comes first here but last among the metrics, so the order is the presenter's own.
    // Seven metrics qualify, and the limit of four drops vercel, agents and linear.
    const auto all = std::vector{IntegrationKind::linear, IntegrationKind::stripe, IntegrationKind::datafast,
                                 IntegrationKind::sentry, IntegrationKind::agents};
    EXPECT_EQ(ids(Presenter::pulse(fixture.state(all))),
              (std::vector<std::string>{"stripe", "datafast", "sentry", "commits"}));
    EXPECT_EQ(ids(Presenter::pulse(fixture.state({IntegrationKind::agents, IntegrationKind::linear}))),
              (std::vector<std::string>{"commits", "vercel", "agents", "linear"}));
}

TEST(OverviewPulsePresenterTest, UtcDaysForRevenueAndAgentsLocalDaysForCommitsAndDeploys) {
    Fixture fixture;
    const auto metrics = Presenter::pulse(fixture.state({IntegrationKind::stripe, IntegrationKind::agents}));
    ASSERT_EQ(ids(metrics), (std::vector<std::string>{"stripe", "commits", "vercel", "agents"}));
    // 1250 cents are the entry of the 15th, the current UTC day; the 14th would give $40.00.
    EXPECT_EQ(metrics[0].value, "$12.50");
    EXPECT_EQ(metrics[0].caption, ShownText::plain("UTC"));
    EXPECT_EQ(metrics[1].value, "1234"); // counts are not grouped
    // In Bogotá the three deployments fall at 23:00 and 09:53 on the 14th and at 22:46 on the
    // 13th, so two count. By UTC days only the first would be on the current date.
    EXPECT_EQ(metrics[2].value, "2");
    EXPECT_EQ(metrics[3].value, "3");
    EXPECT_EQ(metrics[3].section, Section::agents);
}

TEST(OverviewPulsePresenterTest, ValuesCaptionsTonesAndZeros) {
    struct Case {
        const char* name;
        // Runs before state() is built; an empty function leaves the fixture's data as it is.
        std::function<void(Fixture&)> change;
        std::vector<IntegrationKind> kinds;
        std::string id;
        std::string value;
        std::optional<ShownText> caption;
        Tone tone;
        bool zero;
    };
    const std::vector<Case> cases = {
        {"a second currency",
         [](Fixture& f) {
             // Changes a copy and stores it back in the same place, where state() then takes its
             // address.
             auto stripe = *f.data[0].get<StripeSnapshot>();
             // The amount stays that of the first currency; the added one is only counted in the
             // caption.
             stripe.totals.push_back({"EUR", 0, 0, 0, 5, 1});
             f.data[0] = IntegrationData(stripe);
         },
         {IntegrationKind::stripe},
         "stripe",
         "$12.50",
         ShownText::key("UTC · +%lld currencies", {1}),
         Tone::neutral,
         false},
        {"no entry for today is zero money",
         [](Fixture& f) {
             auto stripe = *f.data[0].get<StripeSnapshot>();
             // Removes the entry of the 15th. The 4000 of the 14th is then the last one, and must
             // not be shown as today's.
             stripe.daily.pop_back();
             f.data[0] = IntegrationData(stripe);
         },
         {IntegrationKind::stripe},
         "stripe",
         "$0.00",
         ShownText::plain("UTC"),
         Tone::neutral,
         true},
        {"a negative net is no zero",
         [](Fixture& f) {
             auto stripe = *f.data[0].get<StripeSnapshot>();
             // zero means exactly nothing, not "nothing or less", so a loss of 300 cents leaves it
             // false.
             stripe.daily.back().net = -300;
             f.data[0] = IntegrationData(stripe);
         },
         {IntegrationKind::stripe},
         "stripe",
         "-$3.00",
         ShownText::plain("UTC"),
         Tone::neutral,
         false},
        {"visitors grouped",
         [](Fixture&) {},
         {IntegrationKind::datafast},
         "datafast",
         "1,234",
         ShownText::key("Last 30 days"),
         Tone::neutral,
         false},
        {"one Sentry error",
         [](Fixture&) {},
         {IntegrationKind::sentry},
         "sentry",
         "1",
         ShownText::key("Unresolved · 24 h"),
         Tone::failure,
         false},
        {"no Sentry error",
         [](Fixture& f) { f.data[2] = IntegrationData(SentrySnapshot{}); },
         {IntegrationKind::sentry},
         "sentry",
         "0",
         ShownText::key("Unresolved · 24 h"),
         Tone::neutral,
         true},
        {"commits of today at zero",
         [](Fixture& f) { f.github.commitActivity.back().count = 0; },
         {},
         "commits",
         "0",
         std::nullopt,
         Tone::neutral,
         true},
        {"issues",
         [](Fixture&) {},
         {IntegrationKind::linear},
         "linear",
         "4",
         ShownText::key("Assigned to you"),
         Tone::neutral,
         false},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        c.change(fixture);
        const auto metrics = Presenter::pulse(fixture.state(c.kinds));
        // Commits and vercel are in each of these results as well, so the metric is looked up by
        // id and not by position.
        const auto found = std::find_if(metrics.begin(), metrics.end(),
                                        [&](const Presenter::Metric& metric) { return metric.id == c.id; });
        // Asserted because found is dereferenced next.
        ASSERT_NE(found, metrics.end()) << c.name;
        EXPECT_EQ(found->value, c.value) << c.name;
        EXPECT_EQ(found->caption, c.caption) << c.name;
        EXPECT_EQ(found->tone, c.tone) << c.name;
        EXPECT_EQ(found->zero, c.zero) << c.name;
    }
}

TEST(OverviewPulsePresenterTest, LeavesOutWhatIsNotThere) {
    Fixture fixture;
    // A kind's data held after it was disconnected adds nothing.
    auto state = fixture.state({});
    EXPECT_EQ(ids(Presenter::pulse(state)), (std::vector<std::string>{"commits", "vercel"}));
    // A commit history that ends yesterday leaves commits out; no Vercel snapshot, no deploys.
    fixture.github.commitActivity.pop_back();
    // The state was built earlier but points at fixture.github, so the entry just removed is gone
    // for it too.
    state.vercelSnapshot = nullptr;
    EXPECT_TRUE(Presenter::pulse(state).empty());
    // No repository, no commits, whatever the snapshot holds.
    Fixture other;
    auto unlinked = other.state({});
    unlinked.githubRepository.clear();
    // The Vercel snapshot is still held, yet without the link it adds no metric.
    unlinked.hasVercel = false;
    EXPECT_TRUE(Presenter::pulse(unlinked).empty());
}

TEST(OverviewPulsePresenterTest, AllZeroOnlyWhenEveryMetricIs) {
    Fixture fixture;
    fixture.github.commitActivity.back().count = 0;
    // An empty snapshot still gives a vercel metric, at zero; only a null one leaves the metric
    // out.
    fixture.vercel.deployments.clear();
    auto metrics = Presenter::pulse(fixture.state({}));
    // Makes sure that allZero() is asked about two real metrics and not about an empty list.
    ASSERT_EQ(metrics.size(), 2u);
    EXPECT_TRUE(Presenter::allZero(metrics));
    fixture.vercel.deployments = {deployment(1797307200)};
    // Commits are still at zero, so one deployment is enough to turn the answer.
    EXPECT_FALSE(Presenter::allZero(Presenter::pulse(fixture.state({}))));
}

} // namespace overview_pulse_presenter_test
} // namespace quillbrook
