/*
 * Checks the decisions behind the settings screen as plain function calls, with no widget or
 * model: how panes map to names and looks, the sidebar's order, what a request or click does to
 * the shown pane, and how a project name enters the texts. The functions get the current state as
 * arguments and return the outcome, so most cases are tables or direct comparisons.
 */
#include "gui/pages/settings/SettingsScreenPresenter.h"
#include "gui/pages/settings/ProjectsPanePresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using Screen = SettingsScreenPresenter;
using Pane = SettingsPane;

TEST(SettingsScreenPresenterTest, PanesHaveTheirTitlesSymbolsAndTints) {
    const struct {
        Pane pane;
        const char* title;
        const char* symbol;
        float red, green, blue;
    } cases[] = {
        {Pane::projects, "Projects", "folder.fill", 0.25f, 0.55f, 0.95f},
        {Pane::integrations, "Integrations", "puzzlepiece.extension.fill", 0.6f, 0.4f, 0.95f},
        {Pane::appearance, "Appearance", "paintbrush.fill", 0.9f, 0.35f, 0.55f},
        {Pane::layout, "Layout", "rectangle.3.group.fill", 0.45f, 0.4f, 0.9f},
        {Pane::behavior, "Behavior", "cursorarrow.motionlines", 0.2f, 0.65f, 0.7f},
        {Pane::notifications, "Notifications", "bell.fill", 0.9f, 0.3f, 0.3f},
        {Pane::data, "Data", "externaldrive.fill", 0.5f, 0.55f, 0.62f},
        {Pane::sections, "Sections", "square.grid.2x2.fill", 0.25f, 0.7f, 0.45f},
    };
    for (const auto& c : cases) {
        // The English title doubles as the pane's raw value, so each row is checked in both
        // directions. Renaming a title would also change which strings are accepted.
        EXPECT_EQ(Screen::rawValue(c.pane), c.title);
        EXPECT_EQ(Screen::paneFromRawValue(c.title), c.pane);
        EXPECT_EQ(Screen::symbol(c.pane), c.symbol);
        EXPECT_EQ(Screen::tint(c.pane), QColor::fromRgbF(c.red, c.green, c.blue)) << c.title;
    }
    // Matching is exact: other case, a leading space, an empty string or another spelling yields
    // no pane instead of a default one.
    for (const char* other : {"projects", "PROJECTS", " Data", "", "Behaviour"})
        EXPECT_FALSE(Screen::paneFromRawValue(other)) << other;
}

TEST(SettingsScreenPresenterTest, SidebarListsSectionsFifthAndMarksTheShownPane) {
    const auto items = Screen::sidebar(Pane::sections);
    std::vector<std::string> titles;
    for (const auto& item : items) {
        titles.push_back(item.title.key);
        // Checked for every item, so a second marked entry fails as surely as a missing mark.
        EXPECT_EQ(item.selected, item.pane == Pane::sections) << item.title.key;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Projects", "Integrations", "Appearance", "Layout",
                                                "Sections", "Behavior", "Notifications", "Data"}));
}

TEST(SettingsScreenPresenterTest, RequestsAndChoicesOfThePane) {
    using Change = Screen::PaneChange;
    // A new screen starts at the pending request, else at the last pane; that pane is not written
    // back.
    EXPECT_EQ(Screen::initialPane(Pane::projects, Pane::data), Pane::projects);
    // An empty optional means that no request is pending.
    EXPECT_EQ(Screen::initialPane(std::nullopt, Pane::data), Pane::data);

    // A change holds the pane to show, whether to clear the request, and the pane to store as the
    // last one, empty when nothing is to be stored. With Data shown, a request for Projects gives
    // Projects, true, Projects; a request for Data gives Data, true and nothing to store.
    const struct {
        const char* name;
        Pane shown;
        std::optional<Pane> request;
        Change change;
    } requests[] = {
        {"a request switches, is cleared and becomes the last pane",
         Pane::data,
         Pane::projects,
         {Pane::projects, true, Pane::projects}},
        {"a request for the pane shown is still cleared",
         Pane::data,
         Pane::data,
         {Pane::data, true, std::nullopt}},
        {"the cleared request changes nothing",
         Pane::projects,
         std::nullopt,
         {Pane::projects, false, std::nullopt}},
    };
    for (const auto& c : requests)
        EXPECT_EQ(Screen::requested(c.shown, c.request), c.change) << c.name;

    // A click involves no request, so the clear flag stays false even when the pane changes.
    EXPECT_EQ(Screen::chosen(Pane::projects, Pane::integrations),
              (Change{Pane::integrations, false, Pane::integrations}))
        << "Manage… opens Integrations without a request and makes it the last pane";
    EXPECT_EQ(Screen::chosen(Pane::data, Pane::data), (Change{Pane::data, false, std::nullopt}))
        << "clicking the shown pane changes nothing";
}

TEST(SettingsScreenPresenterTest, NamesAreSubstitutedOnceAsTyped) {
    for (const char* language : {"en", "es"}) {
        // Three of these names contain text that looks like a placeholder. If the result were
        // scanned again after the name went in, "%2$@" or "%1" could be replaced and the name
        // would no longer be found whole.
        for (const std::string name : {"Acme %1", "50%@ off", "%2$@ %d %%", "Shop"}) {
            const std::string title = resolve(Screen::removal(name).title, language);
            EXPECT_NE(title.find(name), std::string::npos) << language << ": " << title;
            const std::string header = resolve(Screen::integrationsHeader(name), language);
            EXPECT_NE(header.find(name), std::string::npos) << language << ": " << header;
        }
    }
    // The searches above accept any surrounding text; this comparison fixes the whole sentence, so
    // a doubled name or a leftover placeholder fails.
    EXPECT_EQ(resolve(Screen::removal("Acme %1").title, "en"), "Remove Acme %1?");
}

TEST(SettingsScreenPresenterTest, RemovalActsOnlyOnTheProjectNamedWhenItOpened) {
    const Uuid named = Uuid::random();
    // The id taken at opening decides the match. The second call passes a different id and is
    // refused, although the stored name is unchanged.
    const PendingRemoval pending{named, "Acme"};
    EXPECT_TRUE(pending.appliesTo(named));
    EXPECT_FALSE(pending.appliesTo(Uuid::random())) << "the selection changed while the dialog was open";
}

} // namespace
} // namespace quillbrook
