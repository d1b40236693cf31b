/*
 * Checks what the sections pane lists, without building it. The first test covers the fixed
 * summaries and two tints, the second the row made for each available tab, the third the note and
 * switch that let a connected tool have its own tab. The last two go through present() with a
 * State filled by hand; in place of the model, a small function answers how many providers share a
 * category. Summaries are compared as translation keys, the notes of the tool tabs as resolved
 * sentences in a language.
 */
#include "gui/pages/settings/SectionsPanePresenter.h"

#include <gtest/gtest.h>

#include <map>

namespace quillbrook {
namespace {

using Sections = SectionsPanePresenter;

TEST(SectionsPanePresenterTest, SummariesAndTintsOfTheTabs) {
    // A category and a tool may share a sentence, as Issues and Linear do, or differ in detail:
    // Payments speaks of daily charts, Stripe of one chart over the last 30 days. Tab::of and
    // Tab::tool are therefore looked up separately, and the key must match exactly, since a
    // changed key would no longer find its translation.
    const struct {
        Tab tab;
        const char* summary;
    } cases[] = {
        {Tab::of(Section::overview), "Status, what needs attention, focus and scratchpad at a glance"},
        {Tab::of(Section::github), "Open pull requests and the latest CI runs"},
        {Tab::of(Section::deployments), "Recent deployments and the site as deployed"},
        {Tab::of(Section::monitoring), "Traffic, errors and email deliverability"},
        {Tab::of(Section::infrastructure), "Backend project status and service health"},
        {Tab::of(Section::payments), "Payments, MRR, customers and daily charts"},
        {Tab::of(Section::issues), "Open issues assigned to you"},
        {Tab::of(Section::agents), "Usage and cost of your coding agents"},
        {Tab::of(Section::insights), "Connections"},
        {Tab::of(Section::focus), "A timer with an intention, and today's tally"},
        {Tab::of(Section::notes), "Scratchpad and saved notes with formatting"},
        {Tab::of(Section::tools), "Twelve local developer utilities"},
        {Tab::of(Section::settings), "Everything you can configure"},
        {Tab::tool(IntegrationKind::linear), "Open issues assigned to you"},
        {Tab::tool(IntegrationKind::stripe), "Payments, MRR, customers and a daily chart · last 30 days"},
        {Tab::tool(IntegrationKind::gitlab), "Open merge requests and pipelines"},
        {Tab::tool(IntegrationKind::datafast), "Visitors and conversion · last 30 days"},
        {Tab::tool(IntegrationKind::sentry), "Unresolved errors in production · last 24 hours"},
        {Tab::tool(IntegrationKind::supabase), "Project status and service health"},
        {Tab::tool(IntegrationKind::resend), "Email deliverability · last 100 sends"},
        {Tab::tool(IntegrationKind::agents), "Team sessions, lines and estimated cost · last 7 days"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sections::tabSummary(c.tab).key, c.summary) << c.tab.id();
    EXPECT_EQ(Sections::sectionTint(Section::monitoring), QColor::fromRgbF(0.92f, 0.6f, 0.2f));
    EXPECT_EQ(Sections::sectionTint(Section::settings), QColor::fromRgbF(0.5f, 0.55f, 0.62f));
}

TEST(SectionsPanePresenterTest, RowsOfTheAvailableTabs) {
    Sections::State state;
    state.language = "en";
    // The title comes with the tab, and the optional provider decides how its row is drawn. Issues
    // arrives here titled "Linear" with that provider, as a category served by a single tool does;
    // Monitoring has no provider and keeps its own name.
    state.availableTabs = {
        {Tab::of(Section::overview), "Overview", std::nullopt},
        {Tab::of(Section::github), "GitHub", ConnectedProvider::github()},
        {Tab::of(Section::issues), "Linear", ConnectedProvider::of(IntegrationKind::linear)},
        {Tab::of(Section::monitoring), "Monitoring", std::nullopt},
        {Tab::tool(IntegrationKind::sentry), "Sentry", ConnectedProvider::of(IntegrationKind::sentry)},
        {Tab::of(Section::settings), "Settings", std::nullopt},
    };
    // Hidden tabs are stored by id: the bare name for a section and a "tool:" prefix for a tool's
    // own tab. The prefix keeps Sentry's tab apart from the Monitoring category, so each can be
    // hidden by itself.
    state.hiddenSections = {"Monitoring", "tool:sentry"};
    const Sections::View view = Sections::present(state);
    EXPECT_FALSE(view.showsResetOrder);
    ASSERT_EQ(view.tabs.size(), 6u);

    // Overview and Settings, the first and last rows, cannot be hidden, so the user always has a
    // start page and a way back to this pane. Without a provider the row has a symbol and a tint
    // in place of a brand.
    const auto& overview = view.tabs[0];
    EXPECT_EQ(overview.title, ShownText::key("Overview"));
    EXPECT_FALSE(overview.canHide) << "Always on";
    EXPECT_EQ(overview.symbol, "square.grid.2x2");
    EXPECT_EQ(overview.tint, Sections::sectionTint(Section::overview));
    EXPECT_FALSE(view.tabs[5].canHide);

    const auto& issues = view.tabs[2];
    // A provider's name is plain text because it is the same in every language, while "Overview"
    // is a key to translate. The brand also replaces the symbol, which is then empty, so a row is
    // never drawn with both.
    EXPECT_EQ(issues.title, ShownText::plain("Linear")) << "one provider names the category's row";
    EXPECT_EQ(issues.brand, Brand::linear);
    EXPECT_TRUE(issues.symbol.empty());
    EXPECT_TRUE(issues.canHide);
    EXPECT_TRUE(issues.visible);

    const auto& monitoring = view.tabs[3];
    EXPECT_EQ(monitoring.brand, std::nullopt);
    EXPECT_FALSE(monitoring.visible) << "hidden, but still listed";

    const auto& sentry = view.tabs[4];
    EXPECT_EQ(sentry.id, "tool:sentry");
    EXPECT_EQ(sentry.brand, Brand::sentry);
    EXPECT_EQ(sentry.summary.key, "Unresolved errors in production · last 24 hours");
    EXPECT_FALSE(sentry.visible);

    state.hasCustomOrder = true;
    EXPECT_TRUE(Sections::present(state).showsResetOrder);
}

TEST(SectionsPanePresenterTest, ToolTabNotesAndSwitches) {
    struct Case {
        const char* name;
        std::string language;
        std::vector<IntegrationKind> connected;
        std::set<IntegrationKind> ownTabs;
        // Answers the presenter's question about how many providers share the category. It is read
        // with at(), which throws for a kind that is missing, so every connected kind in a case
        // needs an entry here.
        std::map<IntegrationKind, std::size_t> sharing;
        // The resolved note, the switch label, on, enabled, per connected kind in order.
        std::vector<std::tuple<std::string, std::string, bool, bool>> rows;
    };
    // Three states are covered. A tool alone in its category (count 1) has the switch on but
    // disabled, as there is nothing to separate it from. With two in the category the switch is
    // off and can be used. A tool in ownTabs is on and can be used even when its count is 1, so
    // that a tab promoted earlier can still be put back. The expected rows list DataFast before
    // Sentry although Sentry is connected first: rows follow the fixed order of the kinds.
    const std::vector<Case> cases{
        {"nothing connected", "en", {}, {}, {}, {}},
        {"Sentry alone in Monitoring",
         "en",
         {IntegrationKind::sentry},
         {},
         {{IntegrationKind::sentry, 1}},
         {{"Alone in Monitoring, so that tab is already its own", "Own tab for Sentry", true, false}}},
        {"DataFast joins",
         "en",
         {IntegrationKind::sentry, IntegrationKind::datafast},
         {},
         {{IntegrationKind::sentry, 2}, {IntegrationKind::datafast, 2}},
         {{"Now inside the Monitoring tab", "Own tab for DataFast", false, true},
          {"Now inside the Monitoring tab", "Own tab for Sentry", false, true}}},
        {"Sentry promoted",
         "en",
         {IntegrationKind::sentry, IntegrationKind::datafast},
         {IntegrationKind::sentry},
         {{IntegrationKind::sentry, 2}, {IntegrationKind::datafast, 2}},
         {{"Now inside the Monitoring tab", "Own tab for DataFast", false, true},
          {"Own tab next to Monitoring", "Own tab for Sentry", true, true}}},
        {"promoted while alone",
         "en",
         {IntegrationKind::linear},
         {IntegrationKind::linear},
         {{IntegrationKind::linear, 1}},
         {{"Own tab next to Issues", "Own tab for Linear", true, true}}},
        {"in Spanish",
         "es",
         {IntegrationKind::agents},
         {},
         {{IntegrationKind::agents, 1}},
         {{"Sola en Agentes de IA, así que esa pestaña ya es la suya", "Pestaña propia para Claude Code",
           true, false}}},
    };
    for (const Case& c : cases) {
        Sections::State state;
        state.language = c.language;
        state.connectedKinds = c.connected;
        state.ownTabs = c.ownTabs;
        // Captures the case by reference, which holds because the State is gone before the loop
        // moves on to the next case.
        state.categoryProviderCount = [&c](IntegrationKind kind) { return c.sharing.at(kind); };
        const Sections::View view = Sections::present(state);
        // Stops here if the counts differ, as the loop below indexes both lists with the same
        // number. For "nothing connected" both are empty and the loop does not run.
        ASSERT_EQ(view.tools.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const auto& [note, label, on, enabled] = c.rows[i];
            const auto& row = view.tools[i];
            // The note is resolved before it is compared, so the category and tool names filled
            // into the sentence are checked too, in the language of the case.
            EXPECT_EQ(resolve(row.note, c.language), note) << c.name;
            EXPECT_EQ(resolve(row.switchLabel, c.language), label) << c.name;
            EXPECT_EQ(row.on, on) << c.name << " " << label;
            EXPECT_EQ(row.enabled, enabled) << c.name << " " << label;
        }
    }
}

} // namespace
} // namespace quillbrook
