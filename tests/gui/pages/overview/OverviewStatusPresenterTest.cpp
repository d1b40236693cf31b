/*
 * Checks the status rows: which ones a project gets, how they are ordered, and the text and tone
 * of each value. Two tests call statusItems() for the whole list; the others put tables of cases
 * through ciValue(), deployValue() and integrationValue(). Fixture keeps the snapshots and its
 * state() only points at them, so a change to the fixture shows in a state built before it. GitHub
 * and the integrations differ while a request is under way: a held GitHub snapshot wins over
 * loading and errors, whereas an integration shows the request state first.
 */
#include "gui/pages/overview/OverviewStatusPresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace overview_status_presenter_test {

using Presenter = OverviewStatusPresenter;
using Value = OverviewStatusPresenter::StatusValue;

// Passing no conclusion makes a run that is still in progress; any conclusion makes a completed
// one. The workflow number also goes into the name, so runs of different workflows differ in both.
WorkflowRun run(std::int64_t id, std::int64_t workflow, std::optional<std::string> conclusion) {
    WorkflowRun result;
    result.id = id;
    result.workflowID = workflow;
    result.name = "CI " + std::to_string(workflow);
    result.headBranch = "main";
    result.status = conclusion ? "completed" : "in_progress";
    result.conclusion = std::move(conclusion);
    result.htmlURL = "https://github.com/acme/web/actions/runs/" + std::to_string(id);
    return result;
}

// The tests use small numbers for created, because only the order between deployments matters to
// them.
Deployment production(std::string uid, std::optional<std::string> readyState, double created) {
    Deployment result;
    result.uid = std::move(uid);
    result.name = "acme-web";
    result.readyState = std::move(readyState);
    result.target = "production";
    result.created = created;
    return result;
}

std::vector<std::string> ids(const std::vector<Presenter::StatusItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item.id);
    return result;
}

// state() takes the addresses of these members, so a test may assign a new value to one, but the
// fixture must outlive the states.
struct Fixture {
    GitHubSnapshot github{Repository("acme/web"), {}, {}, {}, {}, {}, std::nullopt};
    VercelSnapshot vercel;
    IntegrationData stripe{StripeSnapshot{}};
    IntegrationData sentry{SentrySnapshot{}};

    // Starts with GitHub, Vercel, Stripe and Sentry all linked and their snapshots empty; each
    // test fills in or takes away what its case needs.
    OverviewState state() {
        OverviewState result;
        result.language = "en";
        result.locale = "en_US";
        result.timeZoneId = "UTC";
        result.isConnected = true;
        result.githubRepository = "acme/web";
        result.snapshot = &github;
        result.hasVercel = true;
        result.vercelSnapshot = &vercel;
        result.connectedKinds = {IntegrationKind::stripe, IntegrationKind::sentry};
        result.data = {{IntegrationKind::stripe, &stripe}, {IntegrationKind::sentry, &sentry}};
        return result;
    }
};

TEST(OverviewStatusPresenterTest, RowsNeedingAttentionComeFirstInTheirOrder) {
    Fixture fixture;
    // Open pull requests do not count as needing attention, so with nothing failing the rows keep
    // their usual order.
    fixture.github.pullRequests.resize(3);
    fixture.github.runs = {run(2, 1, "success")};
    fixture.vercel.deployments = {production("d1", "READY", 1)};
    EXPECT_EQ(ids(Presenter::statusItems(fixture.state())),
              (std::vector<std::string>{"pulls", "ci", "vercel", "stripe", "sentry"}));

    fixture.github.runs = {run(2, 1, "failure")};
    SentrySnapshot sentry;
    sentry.issues.resize(1);
    fixture.sentry = IntegrationData(sentry);
    const auto items = Presenter::statusItems(fixture.state());
    // ci and sentry move up and keep their order between them, and so do the three rows left
    // behind.
    EXPECT_EQ(ids(items), (std::vector<std::string>{"ci", "sentry", "pulls", "vercel", "stripe"}));
    EXPECT_EQ(items[0].value, Value::of(ShownText::key("%lld failing", {1}), Tone::failure));
    EXPECT_EQ(items[1].value, Value::of(ShownText::plain("1"), Tone::failure));

    // An error ranks with the warnings, ahead of rows still loading.
    auto state = fixture.state();
    // Stripe is loading and stays in its usual place after vercel, while Sentry's error takes it
    // to the front.
    state.integrationsLoading = {IntegrationKind::stripe};
    state.integrationErrors = {IntegrationKind::sentry};
    // Set after the state was built, yet seen through its snapshot pointer. With CI passing again,
    // only sentry has a reason to move up.
    fixture.github.runs = {run(2, 1, "success")};
    EXPECT_EQ(ids(Presenter::statusItems(state)),
              (std::vector<std::string>{"sentry", "pulls", "ci", "vercel", "stripe"}));
}

TEST(OverviewStatusPresenterTest, GitHubAndVercelRowsByLink) {
    Fixture fixture;
    struct Case {
        const char* name;
        std::string repository;
        bool gitlab;
        bool hasVercel;
        bool showDeployCard;
        std::vector<std::string> ids;
    };
    // The GitHub snapshot is held in all five cases, so the rows follow the repository link and
    // not the data. Without a repository, a connected GitLab stands in for the "github" row. A
    // missing Vercel project still leaves a "vercel" row; it is showDeployCard that removes it.
    const std::vector<Case> cases = {
        {"both linked", "acme/web", false, true, true, {"pulls", "ci", "vercel"}},
        {"GitLab instead of GitHub", "", true, true, true, {"vercel", "gitlab"}},
        {"nothing from GitHub or GitLab", "", false, true, true, {"github", "vercel"}},
        {"deploy card off", "acme/web", false, true, false, {"pulls", "ci"}},
        {"no Vercel project", "acme/web", false, false, true, {"pulls", "ci", "vercel"}},
    };
    for (const Case& c : cases) {
        auto state = fixture.state();
        state.githubRepository = c.repository;
        state.hasVercel = c.hasVercel;
        state.showDeployCard = c.showDeployCard;
        // Replaces the fixture's Stripe and Sentry connections, which is why neither is in the
        // expected lists. GitLab gets no data here, but its connection alone is enough for a row.
        state.connectedKinds =
            c.gitlab ? std::vector{IntegrationKind::gitlab} : std::vector<IntegrationKind>{};
        state.data.clear();
        const auto items = Presenter::statusItems(state);
        EXPECT_EQ(ids(items), c.ids) << c.name;
        for (const auto& item : items) {
            // These rows offer a connection where others show a value, so they have the accent
            // tone and no provider.
            if (item.id == "github" || (item.id == "vercel" && !c.hasVercel)) {
                EXPECT_EQ(item.value, Value::of(ShownText::key("Connect"), Tone::accent)) << c.name;
                EXPECT_FALSE(item.provider) << c.name;
            }
        }
    }
}

TEST(OverviewStatusPresenterTest, CiValue) {
    struct Case {
        const char* name;
        std::vector<WorkflowRun> runs;
        std::optional<std::string> actionsError;
        Value value;
    };
    // A failure outranks a running workflow, and a running one outranks a passing one, although
    // "Running" keeps the success tone. The run list is empty in the first and the last case
    // alike: the Actions error is what turns "No runs" into "Unavailable".
    const std::vector<Case> cases = {
        {"no runs", {}, std::nullopt, Value::of(ShownText::key("No runs"), Tone::neutral)},
        {"passing",
         {run(1, 1, "success")},
         std::nullopt,
         Value::of(ShownText::key("Passing"), Tone::success)},
        {"one running",
         {run(2, 1, std::nullopt), run(1, 2, "success")},
         std::nullopt,
         Value::of(ShownText::key("Running"), Tone::success)},
        {"one failing beside one running",
         {run(3, 1, "failure"), run(2, 2, std::nullopt)},
         std::nullopt,
         Value::of(ShownText::key("%lld failing", {1}), Tone::failure)},
        {"Actions unreadable",
         {},
         "Resource not accessible",
         Value::of(ShownText::key("Unavailable"), Tone::warning)},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        fixture.github.runs = c.runs;
        fixture.github.actionsError = c.actionsError;
        EXPECT_EQ(Presenter::ciValue(fixture.state()), c.value) << c.name;
    }

    // Without a snapshot: loading, else the error, else nothing.
    Fixture fixture;
    auto state = fixture.state();
    state.snapshot = nullptr;
    EXPECT_EQ(Presenter::ciValue(state), Value::notLoaded());
    state.hasConnectionError = true;
    EXPECT_EQ(Presenter::ciValue(state), Value::error());
    // The connection error stays set, so this also shows that loading comes before the error.
    state.isLoading = true;
    EXPECT_EQ(Presenter::ciValue(state), Value::loading());
    // A held snapshot wins over a reload and over a failure.
    state.snapshot = &fixture.github;
    // Both flags are still true here, and the held snapshot has no runs, hence "No runs".
    EXPECT_EQ(Presenter::ciValue(state), Value::of(ShownText::key("No runs"), Tone::neutral));
}

TEST(OverviewStatusPresenterTest, ProductionValue) {
    struct Case {
        const char* name;
        std::vector<Deployment> deployments;
        Value value;
    };
    Deployment stateless = production("s", std::nullopt, 1);
    // Created at 5, later than the production deployments below, so taking simply the newest
    // deployment would pick this one.
    Deployment preview = production("p", "READY", 5);
    preview.target = "preview";
    // In "newest production wins" the preview at 5 is passed over and 3 beats 1, which gives
    // "Live". With two deployments at 3 the first in the list stays, which gives "Failed".
    // INITIALIZING shares its text with BUILDING, but QUEUED has its own. BLOCKED and a missing
    // state give plain text instead of a key.
    const std::vector<Case> cases = {
        {"ready", {production("a", "READY", 1)}, Value::of(ShownText::key("Live"), Tone::success)},
        {"queued", {production("a", "QUEUED", 1)}, Value::of(ShownText::key("Queued"), Tone::warning)},
        {"building", {production("a", "BUILDING", 1)}, Value::of(ShownText::key("Building"), Tone::warning)},
        {"initializing",
         {production("a", "INITIALIZING", 1)},
         Value::of(ShownText::key("Building"), Tone::warning)},
        {"error", {production("a", "ERROR", 1)}, Value::of(ShownText::key("Failed"), Tone::failure)},
        {"canceled", {production("a", "CANCELED", 1)}, Value::of(ShownText::key("Canceled"), Tone::failure)},
        {"blocked", {production("a", "BLOCKED", 1)}, Value::of(ShownText::plain("Blocked"), Tone::failure)},
        {"no state", {stateless}, Value::of(ShownText::plain("Unknown"), Tone::warning)},
        {"only previews", {preview}, Value::of(ShownText::key("None yet"), Tone::neutral)},
        {"newest production wins",
         {preview, production("old", "ERROR", 1), production("new", "READY", 3)},
         Value::of(ShownText::key("Live"), Tone::success)},
        {"equal times: the first listed",
         {production("first", "ERROR", 3), production("second", "READY", 3)},
         Value::of(ShownText::key("Failed"), Tone::failure)},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        fixture.vercel.deployments = c.deployments;
        EXPECT_EQ(Presenter::deployValue(fixture.state()), c.value) << c.name;
    }
}

TEST(OverviewStatusPresenterTest, IntegrationValues) {
    StripeSnapshot stripe;
    // 123456 cents of the first currency read $1,234.56; the EUR total is neither added nor
    // mentioned.
    stripe.totals = {{"USD", 0, 0, 0, 123456, 3}, {"EUR", 0, 0, 0, 500, 1}};
    SentrySnapshot warnings;
    // Both issues are set to the level "warning" below, and the row still counts them in the
    // failure tone.
    warnings.issues = {SentryIssue{}, SentryIssue{}};
    warnings.issues[0].level = "warning";
    warnings.issues[1].level = "warning";
    SupabaseSnapshot degraded;
    degraded.project.status = "ACTIVE_HEALTHY";
    // The project's own status is healthy, so the one unhealthy service is what lowers the tone to
    // a warning. The text still comes from the project's status.
    degraded.services = {{"auth", false, "UNHEALTHY", std::nullopt}};
    SupabaseSnapshot healthy;
    healthy.project.status = "ACTIVE_HEALTHY";
    SupabaseSnapshot inactive;
    inactive.project.status = "INACTIVE";
    ResendSnapshot troubled;
    // Bounces and complaints are added up, 2 + 1, into the 3 that the row shows.
    troubled.bounced = 2;
    troubled.complained = 1;
    GitLabSnapshot failing;
    failing.pipelines = {GitLabPipeline{}};
    failing.pipelines[0].status = "failed";
    GitLabSnapshot capitalFailed;
    capitalFailed.pipelines = {GitLabPipeline{}};
    // The capital letter keeps this from matching "failed", so the row goes on to the number of
    // merge requests, 2.
    capitalFailed.pipelines[0].status = "Failed";
    capitalFailed.mergeRequests.resize(2);
    DataFastSnapshot visitors;
    visitors.overview.visitors = 12345;
    AgentMetricsSnapshot agents;
    // The row adds up both days, 4 + 3 = 7, whereas the pulse counts a single day. That is why the
    // states below need no current time.
    agents.days = {{"2026-12-13", "claude-code", 4}, {"2026-12-14", "claude-code", 3}};

    struct Case {
        const char* name;
        IntegrationData data;
        Value value;
    };
    const std::vector<Case> cases = {
        {"Stripe: the first currency's net", IntegrationData(stripe),
         Value::of(ShownText::plain("$1,234.56"), Tone::neutral)},
        {"Stripe without totals", IntegrationData(StripeSnapshot{}),
         Value::of(ShownText::plain("0"), Tone::neutral)},
        {"Sentry clean", IntegrationData(SentrySnapshot{}),
         Value::of(ShownText::key("Clean"), Tone::success)},
        {"Sentry counts every level", IntegrationData(warnings),
         Value::of(ShownText::plain("2"), Tone::failure)},
        {"Supabase healthy", IntegrationData(healthy), Value::of(ShownText::key("Healthy"), Tone::success)},
        // In the words of the Supabase section's pill, never the raw "ACTIVE_HEALTHY".
        {"Supabase with an unhealthy service", IntegrationData(degraded),
         Value::of(ShownText::key("Active Healthy"), Tone::warning)},
        {"Supabase inactive", IntegrationData(inactive),
         Value::of(ShownText::key("Inactive"), Tone::warning)},
        {"Supabase without status", IntegrationData(SupabaseSnapshot{}),
         Value::of(ShownText::key("Unhealthy"), Tone::warning)},
        {"Resend fine", IntegrationData(ResendSnapshot{}), Value::of(ShownText::key("OK"), Tone::success)},
        {"Resend bounces and complaints", IntegrationData(troubled),
         Value::of(ShownText::plain("3 \u2715"), Tone::warning)},
        {"GitLab failing", IntegrationData(failing), Value::of(ShownText::key("Failing"), Tone::failure)},
        {"GitLab: only the exact word fails", IntegrationData(capitalFailed),
         Value::of(ShownText::plain("2 MR"), Tone::neutral)},
        {"DataFast groups digits", IntegrationData(visitors),
         Value::of(ShownText::plain("12,345"), Tone::neutral)},
        {"agent sessions of every day", IntegrationData(agents),
         Value::of(ShownText::plain("7"), Tone::neutral)},
        {"Linear", IntegrationData(LinearSnapshot{}), Value::of(ShownText::plain("0"), Tone::neutral)},
    };
    for (const Case& c : cases) {
        OverviewState state;
        state.locale = "en_US";
        state.connectedKinds = {c.data.kind()};
        // Points at the data inside cases, which lives as long as the loop does.
        state.data = {{c.data.kind(), &c.data}};
        EXPECT_EQ(Presenter::integrationValue(state, c.data.kind()), c.value) << c.name;
        // The request state wins over a held snapshot.
        state.integrationErrors = {c.data.kind()};
        EXPECT_EQ(Presenter::integrationValue(state, c.data.kind()), Value::error()) << c.name;
        // The error is left in place, so this shows loading winning over the error as well as over
        // the data.
        state.integrationsLoading = {c.data.kind()};
        EXPECT_EQ(Presenter::integrationValue(state, c.data.kind()), Value::loading()) << c.name;
    }
    // With no data, no error and nothing loading, the value is notLoaded(), just as for CI without
    // a snapshot.
    OverviewState empty;
    EXPECT_EQ(Presenter::integrationValue(empty, IntegrationKind::stripe), Value::notLoaded());
}

} // namespace overview_status_presenter_test
} // namespace quillbrook
