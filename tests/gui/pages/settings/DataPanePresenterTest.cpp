/*
 * Tests the presenters of two settings panes, data and appearance. For the data pane, a State with
 * a version, a build and the latest message becomes a View with the text to draw and the texts to
 * announce, which are resolved to a language to compare wording. For the appearance pane, a stored
 * setting becomes a list of options, and the tests check which of them is marked. Both parts
 * insist on exact handling: a message that can't be translated is shown unchanged, and an unknown
 * stored value marks nothing.
 */
#include "gui/pages/settings/DataPanePresenter.h"
#include "gui/pages/settings/AppearancePanePresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Follows one State through several messages, replacing only dataMessage, so differences in the
// outcome come from the message alone.
TEST(DataPanePresenterTest, VersionLineAndOutcome) {
    EXPECT_EQ(DataPanePresenter::versionLine("1.4", "212"), "Quillbrook 1.4 (212)");
    // A build without a number shows its version alone.
    EXPECT_EQ(DataPanePresenter::versionLine("1.4", ""), "Quillbrook 1.4");
    // With no version at all, an en dash stands in its place, so the line never ends in a bare
    // name.
    EXPECT_EQ(DataPanePresenter::versionLine("", ""), "Quillbrook \u2013");

    DataPanePresenter::State state;
    state.version = "1.0.0";
    state.build = "7";
    DataPanePresenter::View view = DataPanePresenter::present(state);
    // No message was set, so the optional outcome is empty. The checks below dereference it and
    // rely on a message being present.
    EXPECT_FALSE(view.outcome) << "the privacy footnote stands alone";
    EXPECT_EQ(view.versionLine, "Quillbrook 1.0.0 (7)");

    // The model's sentence is translated, a failure's too; text that is no key is shown as it
    // stands.
    state.dataMessage = "Workspace exported. Tokens are never included.";
    EXPECT_EQ(resolve(*DataPanePresenter::present(state).outcome, "es"),
              resolve(ShownText::key("Workspace exported. Tokens are never included."), "es"));
    // The sentence and the reason after its colon are both translated, though they arrive as one
    // string.
    state.dataMessage = "Could not export the workspace: the disk is full.";
    EXPECT_EQ(resolve(*DataPanePresenter::present(state).outcome, "es"),
              "No se pudo exportar el espacio de trabajo: el disco est\u00e1 lleno.");
    // The line number varies, so the text can't be a fixed key; 12 has to be carried over into the
    // Spanish sentence.
    state.dataMessage = "Import failed. Existing projects were preserved: the file is damaged at line 12.";
    EXPECT_EQ(resolve(*DataPanePresenter::present(state).outcome, "es"),
              "La importaci\u00f3n fall\u00f3. Se conservaron los proyectos existentes: el archivo est\u00e1 "
              "da\u00f1ado en la l\u00ednea 12.");
    // The reason here is not a known text, so the whole message stays in English instead of
    // becoming half translated. The trailing %@ must come out literally and not be taken as a
    // placeholder to fill.
    state.dataMessage = "Could not export the workspace: Permission denied %@";
    EXPECT_EQ(resolve(*DataPanePresenter::present(state).outcome, "es"),
              "Could not export the workspace: Permission denied %@");
}

// A new outcome is heard once, with the project an import or erase made active; a failure is
// drawn as one.
TEST(DataPanePresenterTest, ANewOutcomeIsHeardWithTheProjectItMadeActive) {
    using Heard = std::vector<std::string>;
    // Resolves the announcements to English, so order and number are compared as readable strings.
    const auto heard = [](const DataPanePresenter::View& view) {
        Heard texts;
        for (const ShownText& text : view.heard)
            texts.push_back(resolve(text, "en"));
        return texts;
    };
    // Only news decides whether anything is announced. A failure changes how the outcome is drawn,
    // not what is heard, and the last row stays silent although a project was activated, because
    // the message is not new.
    const struct {
        bool news, failure, activated;
        Heard expected;
    } cases[] = {
        {true, false, false, {"Workspace exported."}},
        {true, true, false, {"Workspace exported."}},
        {true, false, true, {"Workspace exported.", "Active project: Tienda (2)"}},
        {false, false, true, {}},
    };
    for (const auto& c : cases) {
        // Designated initializers must follow the order in which State declares its members, so
        // reordering those members breaks this line.
        DataPanePresenter::State state{.dataMessage = "Workspace exported.",
                                       .version = "1",
                                       .build = "2",
                                       .dataMessageIsFailure = c.failure,
                                       .dataMessageIsNews = c.news,
                                       .dataMessageActivatedProject = c.activated,
                                       .activeProject = "Tienda (2)"};
        const DataPanePresenter::View view = DataPanePresenter::present(state);
        EXPECT_EQ(heard(view), c.expected) << c.news << c.failure << c.activated;
        EXPECT_EQ(view.outcomeIsFailure, c.failure);
    }
}

TEST(AppearancePanePresenterTest, PickersSelectExactlyTheStoredValue) {
    // Collects every selected value instead of the first, so a picker that marks two options or
    // none fails the comparison.
    const auto selected = [](const std::vector<SettingsChoice>& options) {
        std::vector<std::string> values;
        for (const auto& option : options)
            if (option.selected)
                values.push_back(option.value);
        return values;
    };
    using Values = std::vector<std::string>;
    EXPECT_EQ(selected(AppearancePanePresenter::themes("dark")), Values{"dark"});
    // Matching is case-sensitive: "Dark" is not "dark", and the picker shows no choice instead of
    // guessing one.
    EXPECT_EQ(selected(AppearancePanePresenter::themes("Dark")), Values{});
    EXPECT_EQ(selected(AppearancePanePresenter::languages("es")), Values{"es"});
    // A language is listed under its own name as plain text, so it reads the same whatever
    // language the app uses.
    EXPECT_EQ(AppearancePanePresenter::languages("es")[2].label, ShownText::plain("Español"));
    EXPECT_EQ(selected(AppearancePanePresenter::panelSizes(PanelSize::large)), Values{"large"});
    EXPECT_EQ(selected(AppearancePanePresenter::navigationStyles(NavigationStyle::sidebar)),
              Values{"sidebar"});
    EXPECT_EQ(selected(AppearancePanePresenter::compactStyles(CompactStyle::minimal)), Values{"minimal"});
    EXPECT_EQ(AppearancePanePresenter::compactStyles(CompactStyle::minimal)[2].label,
              ShownText::key("Dot only"));

    // Only the exact "graphite" marks a swatch. Another case, a name that is not offered and an
    // empty value each leave all eight unmarked.
    for (const std::string stored : {"graphite", "Graphite", "teal", ""}) {
        const auto swatches = AppearancePanePresenter::accents(stored);
        ASSERT_EQ(swatches.size(), 8u);
        int marked = 0;
        // Counts the marks, so a second marked swatch would fail the check as well as a missing
        // one.
        for (const auto& swatch : swatches)
            marked += swatch.selected ? 1 : 0;
        EXPECT_EQ(marked, stored == "graphite" ? 1 : 0) << stored;
    }
    // Graphite stays last when another accent is stored: the selection does not reorder the
    // swatches.
    EXPECT_EQ(AppearancePanePresenter::accents("mint").back().title, TextKey{"Graphite"});
}

} // namespace
} // namespace quillbrook
