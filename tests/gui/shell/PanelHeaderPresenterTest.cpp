/*
 * Checks how plain state values turn into the panel header's texts, tones and badges, without
 * building a widget. The tests fill a State or BadgeState, pass it to static functions of
 * PanelHeaderPresenter and compare the returned string, tone, colour or optional badge. The larger
 * tests are tables of named rows, and the row's name is printed when a comparison fails. Many
 * states are built in steps or copied from one another, so the order of the assignments decides
 * what a row proves. Nothing is shared between tests except the small state() helper, which
 * returns a fresh value on each call.
 */
#include "gui/shell/PanelHeaderPresenter.h"

#include "app/design/Palette.h"
#include "core/text/AppStrings.h"

#include <gtest/gtest.h>

#include <map>

namespace quillbrook {
namespace {

using Presenter = PanelHeaderPresenter;
using Badge = PanelHeaderPresenter::Badge;

// Fixes the section and the English language and leaves the other fields at their defaults. The
// tests below lean on those defaults, such as no connection and no held drafts, so changing a
// default in State can alter what their first rows expect.
Presenter::State state(Section section) {
    Presenter::State result;
    result.section = section;
    result.language = "en";
    return result;
}

// A draft keeps the panel open on every page, and the header names its provider, or none when
// drafts of several providers are held; pinning says so on its own button.
TEST(PanelHeaderPresenterTest, HoldReasonNamesTheDraftsProvider) {
    // An empty reason means the header shows no note at all, which differs from an empty string.
    struct Case {
        const char* name;
        std::vector<std::string> heldDrafts;
        bool pinned;
        std::string language;
        std::optional<std::string> reason;
    };
    const std::string several = "The panel stays open while you copy the next value. Esc closes it.";
    // The part of a draft id before the dot picks the provider. Two ids with the same part,
    // github.repository and github.token, still give one name, while datafast.key with
    // github.token gives the general sentence.
    const std::vector<Case> cases = {
        {"nothing held", {}, false, "en", std::nullopt},
        {"a GitHub token", {"github.token"}, false, "en", "Kept open: a GitHub draft \u00b7 Esc closes"},
        {"two GitHub fields",
         {"github.repository", "github.token"},
         false,
         "en",
         "Kept open: a GitHub draft \u00b7 Esc closes"},
        {"a Vercel team", {"vercel.team"}, false, "en", "Kept open: a Vercel draft \u00b7 Esc closes"},
        {"an integration's key", {"stripe.key"}, false, "en", "Kept open: a Stripe draft \u00b7 Esc closes"},
        {"DataFast and GitHub name neither", {"datafast.key", "github.token"}, false, "en", several},
        {"GitHub and Vercel name neither", {"github.token", "vercel.token"}, false, "en", several},
        {"pinned says it itself", {"github.token"}, true, "en", std::nullopt},
        {"pinned with several", {"datafast.key", "github.token"}, true, "en", std::nullopt},
        {"in Spanish",
         {"github.repository"},
         false,
         "es",
         "Sigue abierto: un borrador de GitHub \u00b7 Esc lo cierra"},
        {"several in Spanish",
         {"datafast.key", "stripe.key"},
         false,
         "es",
         "El panel sigue abierto mientras copias el siguiente valor. Esc lo cierra."},
    };
    for (const Case& c : cases) {
        // The same answer is expected in three unrelated sections, so the 11 rows make 33 checks
        // and show that the reason does not depend on the open page.
        for (const Section section : {Section::overview, Section::notes, Section::settings}) {
            Presenter::State s = state(section);
            s.language = c.language;
            s.heldDrafts = c.heldDrafts;
            s.pinned = c.pinned;
            EXPECT_EQ(Presenter::holdReason(s), c.reason) << c.name;
        }
    }
}

TEST(PanelHeaderPresenterTest, DetailLineBySection) {
    struct Case {
        const char* name;
        Presenter::State state;
        std::string detail;
    };
    // Each row stores its own copy of the state, so the variables can be changed further after a
    // push without touching the rows already added.
    std::vector<Case> cases;
    auto overview = state(Section::overview);
    cases.push_back({"overview without a connection", overview, "Nothing connected yet"});
    // The attention text takes the detail line's place only once a project is connected; the row
    // above uses the same section with the default of no connection.
    overview.isConnected = true;
    overview.attentionText = "2 failed runs";
    cases.push_back({"overview with a connection", overview, "2 failed runs"});
    auto github = state(Section::github);
    cases.push_back({"GitHub without a repository", github, "Not connected"});
    github.categoryProviders = {{"GitLab", IntegrationKind::gitlab}};
    cases.push_back({"GitLab without a GitHub repository gives its subtitle", github,
                     "Open merge requests and pipelines"});
    // The GitLab provider is still in the list here, so this row also shows that a stored
    // repository wins over a provider's subtitle. The angle brackets must come back unescaped.
    github.githubRepository = "acme/<site>";
    cases.push_back({"GitHub shows the stored repository", github, "acme/<site>"});
    auto deployments = state(Section::deployments);
    cases.push_back({"no Vercel link", deployments, "Not connected"});
    deployments.vercelLabel = "acme-web";
    cases.push_back({"Vercel label", deployments, "acme-web"});
    auto monitoring = state(Section::monitoring);
    cases.push_back({"a category with nothing connected", monitoring, ""});
    monitoring.categoryProviders = {{"Sentry", IntegrationKind::sentry}};
    cases.push_back(
        {"one provider gives its subtitle", monitoring, "Unresolved errors in production · last 24 hours"});
    // With one provider the line is its subtitle, with two it is their titles joined by a middle
    // dot in list order.
    monitoring.categoryProviders = {{"DataFast", IntegrationKind::datafast},
                                    {"Sentry", IntegrationKind::sentry}};
    cases.push_back({"two providers give their titles in order", monitoring, "DataFast · Sentry"});
    auto insights = state(Section::insights);
    cases.push_back({"insights without integrations", insights, "Optional · read only"});
    insights.connectedIntegrations = 2;
    cases.push_back({"insights with two", insights, "2 connected · read only"});
    auto focus = state(Section::focus);
    cases.push_back({"no intention", focus, "No intention set"});
    focus.focusIntent = "Ship the beta";
    cases.push_back({"the intention", focus, "Ship the beta"});
    cases.push_back({"notes", state(Section::notes), "Saved on this computer, per project"});
    cases.push_back({"tools", state(Section::tools), "Runs locally · nothing leaves this computer"});
    auto settings = state(Section::settings);
    cases.push_back({"one project", settings, "One project in this workspace"});
    // The default count gives the spelled-out singular; 3 and 100 are written as digits with the
    // plural.
    settings.projectCount = 3;
    cases.push_back({"three projects", settings, "3 projects in this workspace"});
    settings.projectCount = 100;
    cases.push_back({"a hundred projects", settings, "100 projects in this workspace"});
    // Starts from a fresh settings state, whose detail would otherwise be the project sentence, so
    // only the tool tab can explain the Stripe subtitle.
    auto tool = state(Section::settings);
    tool.toolTab = IntegrationKind::stripe;
    cases.push_back({"an open tool tab wins over the section", tool,
                     "Payments, MRR, customers and a daily chart · last 30 days"});
    for (const Case& c : cases)
        EXPECT_EQ(Presenter::detail(c.state), c.detail) << c.name;
}

TEST(PanelHeaderPresenterTest, TheVerdictShowsOnlyOnTheOverviewOfAConnectedProject) {
    auto overview = state(Section::overview);
    EXPECT_FALSE(Presenter::showsVerdict(overview));
    overview.isConnected = true;
    EXPECT_TRUE(Presenter::showsVerdict(overview));
    // The connection stays set, so the section alone turns the verdict off.
    overview.section = Section::github;
    EXPECT_FALSE(Presenter::showsVerdict(overview));
    // A success shows its text in the primary colour and only its symbol in the success colour.
    EXPECT_EQ(Presenter::verdictTextColor(Tone::success), Palette::primary());
    EXPECT_EQ(Presenter::verdictSymbolColor(Tone::success), Palette::success());
    EXPECT_EQ(Presenter::verdictTextColor(Tone::neutral), Palette::secondary());
    EXPECT_EQ(Presenter::verdictSymbolColor(Tone::failure), Palette::failure());
}

TEST(PanelHeaderPresenterTest, TheAttentionControlStaysOffTheProviderPages) {
    // Walks the full list of sections, so a section added to it is expected to show the control
    // unless it is also added to the exceptions below.
    for (const Section section : kAllSections) {
        auto s = state(section);
        s.needsAttention = true;
        const bool own =
            section == Section::overview || section == Section::github || section == Section::deployments;
        EXPECT_EQ(Presenter::attention(s).has_value(), !own) << rawValue(section);
        if (!own) {
            EXPECT_EQ(Presenter::attention(s), Tone::warning) << rawValue(section);
            // The attention flag is still set, so the failure event raises the tone from warning
            // to failure.
            s.hasFailureEvent = true;
            EXPECT_EQ(Presenter::attention(s), Tone::failure) << rawValue(section);
        }
        // On pages that show the control the failure event is still set at this point, so this
        // also proves that a failure event alone does not bring it up.
        s.needsAttention = false;
        EXPECT_FALSE(Presenter::attention(s).has_value());
    }
}

TEST(PanelHeaderPresenterTest, BadgesOfTheTabs) {
    // Left at its defaults, this stands for data not loaded yet. The pull request count is unset
    // here, unlike the explicit 0 in emptyPulls, and both give no badge.
    Presenter::BadgeState none;
    Presenter::BadgeState github;
    github.githubEvents = 2;
    github.openPullRequests = 5;
    github.connectionError = true;
    // Keeps the 2 events and 5 pull requests and drops only the error, so the expected badge of 2
    // shows that failures win over open pull requests.
    Presenter::BadgeState events = github;
    events.connectionError = false;
    Presenter::BadgeState pulls;
    pulls.openPullRequests = 5;
    Presenter::BadgeState emptyPulls;
    emptyPulls.openPullRequests = 0;
    Presenter::BadgeState vercel;
    vercel.vercelFailure = true;
    Presenter::BadgeState vercelError = vercel;
    vercelError.vercelError = true;
    Presenter::BadgeState busy;
    busy.focusRunning = true;
    busy.savedNotes = 1234;
    // Four digits here and in the saved notes make a thousands separator visible if one were ever
    // added.
    busy.githubEvents = 1000;

    // Sentry has a tab of its own, DataFast does not: only DataFast marks the monitoring section.
    Presenter::BadgeState integrations;
    // The presenter learns through these two callbacks which integrations belong to a section and
    // which have their own tab. The empty vector is spelled with its type because both branches
    // must yield the same type.
    integrations.categoryKinds = [](Section section) {
        return section == Section::monitoring
                   ? std::vector{IntegrationKind::sentry, IntegrationKind::datafast}
                   : std::vector<IntegrationKind>{};
    };
    integrations.hasOwnTab = [](IntegrationKind kind) { return kind == IntegrationKind::sentry; };
    integrations.integrationErrors = {IntegrationKind::sentry};
    Presenter::BadgeState untabbed = integrations;
    untabbed.integrationErrors = {IntegrationKind::datafast};

    struct Case {
        const char* name;
        Section section;
        // Held by reference, so the states must be named locals that outlive the table, and a
        // change made to one before the loop would show in its rows.
        const Presenter::BadgeState& state;
        std::optional<Badge> badge;
    };
    const Case cases[] = {
        {"GitHub: an error wins over failures", Section::github, github, Badge{"!", Tone::warning}},
        {"GitHub: failure events are counted", Section::github, events, Badge{"2", Tone::failure}},
        {"GitHub: open pull requests", Section::github, pulls, Badge{"5", Tone::neutral}},
        {"GitHub: no pull requests", Section::github, emptyPulls, std::nullopt},
        {"GitHub: no snapshot", Section::github, none, std::nullopt},
        {"counts are not grouped", Section::github, busy, Badge{"1000", Tone::failure}},
        {"deployments: a failure event", Section::deployments, vercel, Badge{"!", Tone::failure}},
        {"deployments: an error wins", Section::deployments, vercelError, Badge{"!", Tone::warning}},
        {"deployments: nothing", Section::deployments, none, std::nullopt},
        {"focus running", Section::focus, busy, Badge{"\u25CF", Tone::accent}},
        {"focus idle", Section::focus, none, std::nullopt},
        {"saved notes", Section::notes, busy, Badge{"1234", Tone::neutral}},
        {"no notes", Section::notes, none, std::nullopt},
        {"an error with its own tab is not repeated", Section::monitoring, integrations, std::nullopt},
        {"an error without its own tab", Section::monitoring, untabbed, Badge{"!", Tone::warning}},
        {"overview never", Section::overview, busy, std::nullopt},
        {"insights never", Section::insights, untabbed, std::nullopt},
        {"tools never", Section::tools, busy, std::nullopt},
        {"settings never", Section::settings, busy, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Presenter::badge(c.section, c.state), c.badge) << c.name;

    // The Sentry error that the monitoring tab leaves out appears on Sentry's own tab. Linear has
    // no error in the set and gets no badge.
    EXPECT_EQ(Presenter::toolBadge(IntegrationKind::sentry, integrations), (Badge{"!", Tone::warning}));
    EXPECT_EQ(Presenter::toolBadge(IntegrationKind::linear, integrations), std::nullopt);
}

TEST(PanelHeaderPresenterTest, MenuTextKeepsAmpersandsLiteralAndControlsOutOfTheShortcutColumn) {
    // Keys are the raw names and must be unique, since a map silently drops a repeated one. The
    // name with a zero byte needs its explicit length of 3, or the string would end after the
    // first letter. Control characters become one space each: three after "bell" give three
    // spaces, and the two-byte sequence c2 85 gives a single one. The sequence c2 a0 lies just
    // past that range, which ends at c2 9f, and stays.
    const std::map<std::string, std::string> cases{
        {"Acme", "Acme"},
        {"R&D", "R&&D"},
        {"&&", "&&&&"},
        {"Tom & Jerry's <b>", "Tom && Jerry's <b>"},
        {"", ""},
        // A tab would push the rest into the shortcut column.
        {"Shop\tCtrl+Q", "Shop Ctrl+Q"},
        {std::string("a\0b", 3), "a b"},
        {"bell\x07\x1b\x7f", "bell   "},
        {"next\xc2\x85line\xc2\x9f", "next line "},
        // Letters sharing the lead byte of those controls stay.
        {"caf\xc3\xa9 \xc2\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa9 \xc2\xa0"}};
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(Presenter::menuText(name), shown) << name;
}

TEST(PanelHeaderPresenterTest, EverySubtitleHasASpanishText) {
    // A Spanish text equal to its key counts as missing, so a translation that matches the key
    // word for word would fail too. Looping over the full list covers a newly listed kind without
    // editing this test.
    for (const IntegrationKind kind : kAllIntegrationKinds)
        EXPECT_NE(AppStrings::text(Presenter::subtitleKey(kind), "es"), Presenter::subtitleKey(kind))
            << rawValue(kind);
}

} // namespace
} // namespace quillbrook
