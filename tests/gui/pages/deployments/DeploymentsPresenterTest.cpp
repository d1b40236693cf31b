/*
 * Checks how the deployments page's input is turned into the view it displays: rows with icon,
 * tint, status and links, the footnote, the environment words and the overall page state. The two
 * builders give a plain deployment and a plain loaded state, and each test changes only the fields
 * it is about. Some tests call the row builder alone, while others go through the full
 * presentation, which also applies the filter and the live mode. Language, locale and time zone
 * are part of the input, which keeps the expected texts independent of the machine.
 */
#include "gui/pages/deployments/DeploymentsPresenter.h"

#include "core/text/TextKey.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace deployments_presenter_test {

using Presenter = DeploymentsPresenter;
using Tint = DeploymentsPresenter::RowTintKind;

// 2026-12-14 12:00:00 UTC.
constexpr double kNoonMs = 1797249600000.0;

// The branch defaults to main, so a test that needs a deployment without one has to pass nullopt
// explicitly. No meta map is set in that case.
Deployment deployment(std::string uid, std::optional<std::string> readyState,
                      std::optional<std::string> target,
                      std::optional<std::string> branch = std::string("main")) {
    Deployment result;
    result.uid = std::move(uid);
    result.name = "acme-web";
    // The url is built from the stored uid, because the parameter has already been moved from.
    result.url = result.uid + "-acme.vercel.app";
    result.readyState = std::move(readyState);
    result.target = std::move(target);
    result.created = kNoonMs;
    if (branch)
        result.meta = std::map<std::string, std::string>{{"githubCommitRef", *branch}};
    return result;
}

// The snapshot is held by pointer and must outlive the state. Null stands for a project whose
// deployments have not been loaded.
Presenter::State state(const VercelSnapshot* snapshot) {
    Presenter::State result;
    result.language = "en";
    result.locale = "en_US";
    result.timeZoneId = "UTC";
    result.hasVercel = true;
    result.vercelProjectCount = 1;
    result.snapshot = snapshot;
    result.canRefresh = true;
    result.refreshStatus = "Next check at 12:10";
    return result;
}

TEST(DeploymentsPresenterTest, RowsMarkEachStatus) {
    struct Case {
        std::optional<std::string> readyState;
        std::optional<std::string> state;
        const char* icon;
        Tint tint;
        const char* pill;
        Tone tone;
    };
    // The rows with no readyState show the fallback order: state is used in its place, and with
    // neither of them the status reads Unknown.
    const std::vector<Case> cases = {
        {"READY", std::nullopt, "checkmark", Tint::none, "Ready", Tone::success},
        {"ERROR", std::nullopt, "xmark", Tint::failure, "Error", Tone::failure},
        {"CANCELED", std::nullopt, "xmark", Tint::failure, "Canceled", Tone::failure},
        {"BLOCKED", std::nullopt, "xmark", Tint::failure, "Blocked", Tone::failure},
        {"QUEUED", std::nullopt, "clock", Tint::warning, "Queued", Tone::warning},
        {"BUILDING", std::nullopt, "clock", Tint::warning, "Building", Tone::warning},
        {"INITIALIZING", std::nullopt, "clock", Tint::warning, "Initializing", Tone::warning},
        {std::nullopt, "READY", "checkmark", Tint::none, "Ready", Tone::success},
        {std::nullopt, std::nullopt, "clock", Tint::warning, "Unknown", Tone::warning},
        // Only the exact upper-case words count; anything else waits in the warning tone.
        {"ready", std::nullopt, "clock", Tint::warning, "Ready", Tone::warning},
    };
    for (const Case& c : cases) {
        Deployment item = deployment("d1", c.readyState, "production");
        item.state = c.state;
        // The record's times are in milliseconds, while the snapshot's check time is built from
        // seconds, hence the division by 1000.
        const VercelSnapshot snapshot{{item}, dateFromUnixSeconds(kNoonMs / 1000)};
        const auto rows = Presenter::rows(state(&snapshot), snapshot);
        ASSERT_EQ(rows.size(), 1u);
        // The label only names the case in a failure message, following the same order of
        // readyState, then state.
        const std::string label = c.readyState.value_or(c.state.value_or("none"));
        EXPECT_EQ(rows[0].icon, c.icon) << label;
        EXPECT_EQ(rows[0].tint, c.tint) << label;
        // Vercel's documented words are translated like the page's own.
        const bool known = std::string(c.pill) != "Blocked" && std::string(c.pill) != "Unknown";
        EXPECT_EQ(rows[0].status, known ? ShownText::key(c.pill) : ShownText::plain(c.pill)) << label;
        EXPECT_EQ(rows[0].statusTone, c.tone) << label;
    }
}

TEST(DeploymentsPresenterTest, TitlesNameTheProjectOnlyWhenSeveralAreLinked) {
    // The second deployment has no branch, so its title falls back to the deployment's name.
    const VercelSnapshot snapshot{{deployment("a", "READY", "production", std::string("feature/login")),
                                   deployment("b", "READY", "preview", std::nullopt)},
                                  {}};
    auto one = state(&snapshot);
    auto rows = Presenter::rows(one, snapshot);
    EXPECT_EQ(rows[0].title, "feature/login");
    EXPECT_EQ(rows[1].title, "acme-web");

    one.vercelProjectCount = 2;
    rows = Presenter::rows(one, snapshot);
    EXPECT_EQ(rows[0].title, "acme-web · feature/login");
    // The name appears twice because the prefix and the fallback for a missing branch are added
    // independently of each other.
    EXPECT_EQ(rows[1].title, "acme-web · acme-web");
}

// A server beyond Vercel's own limits gets its first line shown, cut to what a row can hold.
TEST(DeploymentsPresenterTest, RowsShowABoundedFirstLineOfEachText) {
    const std::string huge(1'000'000, 'x');
    // The expected text is exactly the row limit with nothing appended, so a cut text gets no
    // ellipsis.
    const std::string shown(Presenter::kRowCharacters, 'x');
    const struct {
        const char* name;
        std::string branch;
        std::string url;
        std::string title;
        std::string meta;
    } cases[] = {
        {"short texts", "feature/login", "acme-web-1.vercel.app", "feature/login", "acme-web-1.vercel.app"},
        {"a branch and an address of a million characters", huge, huge, shown, shown},
        {"several lines", "fix\nmore", "\r\nsite.vercel.app\r\nx", "fix", "site.vercel.app"},
    };
    // In the last case the address begins with a line break. The empty line is skipped and the
    // first line that has text is shown, without its carriage return.
    for (const auto& c : cases) {
        Deployment record = deployment("a", "READY", "production", c.branch);
        record.url = c.url;
        const VercelSnapshot snapshot{{record}, {}};
        const auto rows = Presenter::rows(state(&snapshot), snapshot);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].title, c.title) << c.name;
        EXPECT_EQ(rows[0].meta, c.meta) << c.name;
    }
}

TEST(DeploymentsPresenterTest, DetailAddsTheWholeSecondsOfAFinishedBuild) {
    Deployment built = deployment("a", "READY", "production");
    built.buildingAt = kNoonMs;
    // 42700 ms is 42.7 seconds, and the expected 42s shows that the fraction is dropped and not
    // rounded up to 43.
    built.ready = kNoonMs + 42700;
    Deployment building = deployment("b", "BUILDING", "preview");
    // This build has a start but no end, so no duration can be worked out and the detail is the
    // environment alone.
    building.buildingAt = kNoonMs;
    Deployment custom = deployment("c", "READY", "staging");
    // The third record has neither time set, and its target is not one of the known environments,
    // so it appears as given.
    const VercelSnapshot snapshot{{built, building, custom}, {}};
    const auto rows = Presenter::rows(state(&snapshot), snapshot);
    EXPECT_EQ(rows[0].detail, "Production · 42s");
    EXPECT_EQ(rows[1].detail, "Preview");
    EXPECT_EQ(rows[2].detail, "staging");
}

TEST(DeploymentsPresenterTest, RowsOpenOnlyWithALinkThatPassesItsRule) {
    // One acceptable link is enough for a row to open. The first record has a good site address,
    // and the second has a refused host but a good dashboard link. The third has a port in one and
    // a user name in the other, and both are refused.
    Deployment site = deployment("a", "READY", "production");
    Deployment dashboard = deployment("b", "READY", "production");
    dashboard.url = "evil.example.com";
    dashboard.inspectorUrl = "https://vercel.com/acme/acme-web/b";
    Deployment neither = deployment("c", "READY", "production");
    neither.url = "acme.vercel.app:8443";
    neither.inspectorUrl = "https://user@vercel.com/acme";
    const VercelSnapshot snapshot{{site, dashboard, neither}, {}};
    const auto rows = Presenter::rows(state(&snapshot), snapshot);
    EXPECT_TRUE(rows[0].opens);
    EXPECT_TRUE(rows[1].opens);
    EXPECT_FALSE(rows[2].opens);
    // The host is shown as Vercel sent it, even when it cannot be opened.
    EXPECT_EQ(rows[2].meta, "acme.vercel.app:8443");
}

TEST(DeploymentsPresenterTest, FilterKeepsOrderAndFootnoteCountsTheWholeSnapshot) {
    // The five records count as 2 production and 3 preview. The failed p2 is included, and both
    // the missing target and staging fall on the preview side.
    const VercelSnapshot snapshot{
        {deployment("p1", "READY", "production"), deployment("v1", "READY", "preview"),
         deployment("n1", "READY", std::nullopt), deployment("s1", "READY", "staging"),
         deployment("p2", "ERROR", "production")},
        dateFromUnixSeconds(kNoonMs / 1000)};
    struct Case {
        DeploymentEnvironment environment;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {DeploymentEnvironment::all, {"p1", "v1", "n1", "s1", "p2"}},
        {DeploymentEnvironment::production, {"p1", "p2"}},
        {DeploymentEnvironment::preview, {"v1", "n1"}},
    };
    for (const Case& c : cases) {
        auto input = state(&snapshot);
        input.environment = c.environment;
        const Presenter::View view = Presenter::present(input);
        ASSERT_EQ(view.content, Presenter::Content::list);
        std::vector<std::string> ids;
        for (const auto& row : view.rows)
            ids.push_back(row.id);
        EXPECT_EQ(ids, c.ids) << rawValue(c.environment);
        // The footnote is the same for each filter, since it is computed from the snapshot and not
        // from the rows that are left.
        EXPECT_EQ(
            resolve(view.footnote, "en"),
            "Up to 40 recent deployments per project · 2 production · 3 preview · checked 12:00\u202fPM");
    }
}

TEST(DeploymentsPresenterTest, FootnoteAndDatesFollowTheLanguage) {
    const VercelSnapshot snapshot{{deployment("v1", "READY", "preview")},
                                  dateFromUnixSeconds(kNoonMs / 1000)};
    auto input = state(&snapshot);
    // The only deployment is a preview, so this filter leaves no rows while the footnote still
    // reports it.
    input.environment = DeploymentEnvironment::production;
    input.language = "es";
    input.locale = "es";
    // Bogota is five hours behind UTC, so the noon check time and creation time both read 7:00.
    input.timeZoneId = "America/Bogota";
    const Presenter::View view = Presenter::present(input);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(
        resolve(view.footnote, "es"),
        "Hasta 40 despliegues recientes por proyecto · 0 de producción · 1 de vista previa · revisado 7:00");
    // The filter is lifted again because the created text can only be read from a row that is
    // listed.
    input.environment = DeploymentEnvironment::all;
    EXPECT_EQ(Presenter::present(input).rows.at(0).created, "14 dic 2026, 7:00");
}

TEST(DeploymentsPresenterTest, EnvironmentWordsFollowTheLanguageOtherTargetsStandAsGiven) {
    struct Case {
        std::optional<std::string> target;
        const char* language;
        const char* word;
    };
    // A missing target reads like a preview, and staging stays untranslated in Spanish.
    for (const Case& c : std::vector<Case>{{"production", "en", "Production"},
                                           {"production", "es", "Producci\u00f3n"},
                                           {"preview", "es", "Vista previa"},
                                           {std::nullopt, "es", "Vista previa"},
                                           {"staging", "es", "staging"}}) {
        SCOPED_TRACE(c.target.value_or("(none)") + " in " + c.language);
        const VercelSnapshot snapshot{{deployment("v1", "READY", c.target)},
                                      dateFromUnixSeconds(kNoonMs / 1000)};
        auto input = state(&snapshot);
        input.language = c.language;
        EXPECT_EQ(Presenter::present(input).rows.at(0).detail, c.word);
        // The same input is presented again in live mode to make sure that the picker's entries
        // use the same environment word as the rows.
        input.live = true;
        const Presenter::View live = Presenter::present(input);
        ASSERT_EQ(live.liveView.entries.size(), 1u);
        // Calling rfind with position 0 tests for a prefix, so the date that follows does not have
        // to be spelled out.
        EXPECT_EQ(live.liveView.entries[0].text.rfind(std::string(c.word) + " \u00b7 main \u00b7 ", 0), 0u)
            << live.liveView.entries[0].text;
    }
}

TEST(DeploymentsPresenterTest, PageStates) {
    const VercelSnapshot snapshot{{deployment("a", "READY", "production")}, {}};
    struct Case {
        const char* name;
        bool hasVercel;
        bool editing;
        bool loading;
        std::optional<std::string> error;
        bool withSnapshot;
        bool live;
        Presenter::Header header;
        const char* connectTitle;
        Presenter::Content content;
        bool previousData;
    };
    using H = Presenter::Header;
    using C = Presenter::Content;
    // With a link but no snapshot, the page says it is not loaded only while it is neither loading
    // nor showing an error. With old data, an error leaves the list in place and marks it as
    // previous. A missing link or an open editor leaves the content empty, even when a snapshot
    // exists.
    const std::vector<Case> cases = {
        {"not linked", false, false, false, std::nullopt, false, false, H::connectCard, "Connect Vercel",
         C::nothing, false},
        {"editing a link", true, true, false, std::nullopt, true, false, H::connectCard, "Update connection",
         C::nothing, false},
        {"nothing loaded yet", true, false, false, std::nullopt, false, false, H::toolbar, "Connect Vercel",
         C::notLoaded, false},
        {"first load", true, false, true, std::nullopt, false, false, H::toolbar, "Connect Vercel",
         C::nothing, false},
        {"error without data", true, false, false, "Vercel rejected the token.", false, false, H::toolbar,
         "Connect Vercel", C::nothing, false},
        {"error over old data", true, false, false, "Vercel rejected the token.", true, false, H::toolbar,
         "Connect Vercel", C::list, true},
        {"live", true, false, false, std::nullopt, true, true, H::toolbar, "Connect Vercel", C::live, false},
        {"the error shows over the connect card too", false, false, false, "Vercel is unavailable.", false,
         false, H::connectCard, "Connect Vercel", C::nothing, false},
    };
    for (const Case& c : cases) {
        auto input = state(c.withSnapshot ? &snapshot : nullptr);
        input.hasVercel = c.hasVercel;
        input.editing = c.editing;
        input.vercelLoading = c.loading;
        input.vercelError = c.error;
        input.live = c.live;
        const Presenter::View view = Presenter::present(input);
        EXPECT_EQ(view.header, c.header) << c.name;
        // The title is filled in for the toolbar cases as well, and it depends on editing alone.
        EXPECT_EQ(view.connectTitle.key, c.connectTitle) << c.name;
        // The Done button, the picker and the activity mark each follow a single input in these
        // cases, so they are compared with that input and have no column of their own.
        EXPECT_EQ(view.showsDone, c.editing) << c.name;
        EXPECT_EQ(view.content, c.content) << c.name;
        EXPECT_EQ(view.notice, c.error) << c.name;
        EXPECT_EQ(view.showsPreviousData, c.previousData) << c.name;
        EXPECT_EQ(view.showsEnvironmentPicker, !c.live) << c.name;
        EXPECT_EQ(view.showsActivity, c.loading) << c.name;
    }
}

TEST(DeploymentsPresenterTest, CapitalizesEachWord) {
    // A letter is upper case at the start and after a space or an underscore, and lower case
    // elsewhere: ACTIVE_HEALTHY becomes Active_Healthy. The last case starts with a letter outside
    // ASCII, which must survive whole while the rest is lowered. Empty text stays empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"READY", "Ready"},
        {"UNKNOWN", "Unknown"},
        {"ACTIVE_HEALTHY", "Active_Healthy"},
        {"in progress", "In Progress"},
        {"", ""},
        {"ÉCHEC", "Échec"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Presenter::capitalized(text), expected) << text;
}

} // namespace deployments_presenter_test
} // namespace quillbrook
