// The open panel with the keyboard alone: Tab reaches the header's controls and the tab bar in
// the order they are seen, each showing a focus ring, and the tab bar's entries are chosen with
// the arrow keys and Return; a settings picker chooses with the arrows; the note's formatting bar
// is reached from the text, walked with the arrows and left with Escape. All typed on the real
// keyboard through XTest.
#include "app/integrations/BusinessIntegrations.h"
#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "app/notifications/NotificationService.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/state/PanelSize.h"
#include "core/tools/DeveloperTool.h"
#include "gui/design/AccessibleControl.h"
#include "gui/design/Announcer.h"
#include "gui/design/ChecklistView.h"
#include "gui/design/SecureTextEvents.h"
#include "gui/design/StatusPill.h"
#include "gui/design/Switch.h"
#include "gui/design/TileRow.h"
#include "gui/design/ValidatedField.h"
#include "gui/design/ViewText.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardFocus.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/design/keyboard/ReadingOrder.h"
#include "gui/navigation/ContentArea.h"
#include "gui/navigation/TabBar.h"
#include "gui/navigation/TabStrip.h"
#include "gui/notes/FormattingBar.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/category/CategoryView.h"
#include "gui/pages/category/ProviderTab.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/deployments/DeploymentsPage.h"
#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/pages/deployments/VercelConnectFormView.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/github/GitHubConnectFormView.h"
#include "gui/pages/github/GitHubPageView.h"
#include "gui/pages/integrations/IntegrationConnectFormView.h"
#include "gui/pages/integrations/IntegrationDetailView.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/overview/OverviewView.h"
#include "gui/pages/settings/AppearancePaneView.h"
#include "gui/pages/settings/BehaviorPaneView.h"
#include "gui/pages/settings/DataPaneView.h"
#include "gui/pages/settings/NotificationsPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SectionsPaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/pages/tools/ToolsPage.h"
#include "gui/pages/tools/ToolsView.h"
#include "gui/shell/AttentionButton.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "gui/shell/PanelHeader.h"
#include "gui/shell/ProjectSwitcher.h"
#include "support/FakeNotificationServer.h"
#include "support/HeldExecutor.h"
#include "support/ModelHarness.h"
#include "support/PrivateBus.h"
#include "support/ProjectPageFixtures.h"
#include "support/ScopedPanelSize.h"
#include "x11/AccessibilityEvents.h"
#include "x11/KeyboardHolder.h"
#include "x11/KeyboardRules.h"
#include "x11/OpenedPanel.h"
#include "x11/ScreenReaderBus.h"
#include "x11/X11Session.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillbrook {
namespace keyboard_focus_x11_test {

using test::AccessibilityEvents;
using test::OpenPanel;
using test::ScreenReaderBus;
using test::X11Session;
using namespace test::keysym;

// What `widget` looks like now.
QImage looks(QWidget* widget) {
    // `grab()` paints the widget and its children into a picture at once, so two calls around a
    // change of focus can be compared pixel by pixel with `!=`. A sibling laid over the same place
    // is not in that picture, so a ring drawn by a separate widget beside the control has to be
    // looked for apart, as `ringShows` does further down.
    return widget->grab().toImage();
}

// The setup opens at its start and Return is sent before any Tab. Two things have to follow: the
// counter goes from 1/9 to 2/9, and the focus arrives in the new step. The second is as important
// as the first, because the next key goes to whatever holds the focus then.
TEST(KeyboardFocusX11Test, ReturnOnTheSetupsFirstScreenGoesOn) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::overview, OpenPanel::Setup::shown);
    ASSERT_TRUE(open.active());
    SetupView* setup = open.find<SetupView>();
    ASSERT_NE(setup, nullptr);
    // A precondition for the rest: the test waits for "2/9" later, and that proves a step forward
    // only if the setup really started on its first step.
    ASSERT_EQ(setup->counterText(), "1/9");
    // Nothing was chosen with the keyboard yet; Return still does what the prominent button says.
    X11Session::pressKey(kReturn);
    // The lambda reads the counter again on each poll, since the step changes while events are
    // handled. If it never gets there, the message prints the counter as it stands, which tells a
    // key that did nothing (1/9) from one that went too far (3/9).
    ASSERT_TRUE(X11Session::waitUntil([&] { return setup->counterText() == "2/9"; }))
        << setup->counterText().toStdString();
    // The new step gives the keyboard to its first control, the folder choice, as it shows.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The name is compared in English, the language these panels start in. A test that switches
    // the language has to go through `ViewText::localized`, as the setup's language test does.
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Create a new folder");
}

// The walk records, for four known controls, the number of the Tab press that first reached each,
// and the same for the page between them. The order on screen is then checked as an order of
// numbers, so further controls may sit between the stops without breaking the test. The last part
// leaves the order behind and tries the arrow keys, Return and Shift+Tab on the strip.
TEST(KeyboardFocusX11Test, TabReachesTheHeaderAndTheTabBarWithAVisibleRing) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::focus);
    ModelCore& model = open.model;
    NotchController& controller = *open.controller;
    ASSERT_TRUE(open.active());

    PanelHeader& header = *controller.rootView().header();
    TabStrip& strip = controller.rootView().findChild<TabBar*>()->strip();
    // The position in this list is the stop's number in `unfocused`, `reached` and the failure
    // messages: 0 the switcher, 1 the pin, 2 the collapse button, 3 the tab strip. A stop added in
    // the middle shifts the indices the comparisons below spell out.
    const std::vector<QWidget*> stops{header.switcher(), header.pin(), header.collapse(), &strip};
    // The window has the keyboard, no control the focus yet: Tab starts at the first one.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // These pictures have to be taken after the focus was cleared and before the first Tab. Taken
    // later, one of the four could already be drawn with its ring, and the comparison during the
    // walk would find no difference.
    std::vector<QImage> unfocused;
    for (QWidget* stop : stops)
        unfocused.push_back(looks(stop));

    // Tab round the panel once, noting where each of the four stops came.
    std::vector<int> reached(stops.size(), -1);
    // -1 stands for "not reached". Were the page never entered, `reached[2] < pageReached` would
    // compare a number of at least 0 with -1 and fail, so this value needs no assertion of its
    // own.
    int pageReached = -1;
    // The limit keeps a focus that circles in one place from hanging the test; the loop normally
    // ends earlier, as soon as all four numbers are set. Sixty presses have to be enough to cross
    // the header, the page and the strip.
    for (int press = 0; press < 60; ++press) {
        X11Session::pressKey(kTab);
        if (pageReached < 0 && controller.rootView().content()->isAncestorOf(QApplication::focusWidget()))
            pageReached = press;
        // The picture is compared at the first arrival, while the stop still has the focus. The
        // `reached[which] < 0` test keeps a second lap from overwriting the first number, which
        // would spoil the order checked afterwards.
        for (std::size_t which = 0; which < stops.size(); ++which)
            if (QApplication::focusWidget() == stops[which] && reached[which] < 0) {
                reached[which] = press;
                EXPECT_NE(looks(stops[which]), unfocused[which]) << "a focus ring shows on stop " << which;
            }
        if (std::none_of(reached.begin(), reached.end(), [](int at) { return at < 0; }))
            break;
    }
    // This has to be fatal and come before the comparisons: an unreached stop stays at -1, and -1
    // would pass as "earlier" than the others. With, say, reached = {0, 1, 2, 7} and the page
    // first entered at press 3, the checks below read 0 < 1, 1 < 2, 2 < 3 and 3 < 7.
    for (std::size_t which = 0; which < stops.size(); ++which)
        ASSERT_GE(reached[which], 0) << "stop " << which << " is never reached";
    EXPECT_LT(reached[0], reached[1]);
    EXPECT_LT(reached[1], reached[2]);
    // The page between the header and the tab bar under it.
    EXPECT_LT(reached[2], pageReached);
    EXPECT_LT(pageReached, reached[3]);

    // Shift+Tab goes back; on the tab bar the arrow keys move and Return chooses.
    while (QApplication::focusWidget() != &strip)
        X11Session::pressKey(kTab);
    // The strip keeps two separate things: the entry the keyboard is on, which Right moves, and
    // the chosen tab, which Return sets from it. The tab is read before both keys so that the
    // first can be shown to leave it alone and the second to change it.
    const Tab before = model.facets().navigation.selectedTab();
    X11Session::pressKey(kRight);
    EXPECT_EQ(model.facets().navigation.selectedTab(), before) << "moving does not choose";
    X11Session::pressKey(kReturn);
    X11Session::settle(100);
    EXPECT_NE(model.facets().navigation.selectedTab(), before);
    // Choosing a tab swaps the page, and the focus must survive that swap on the strip. If it were
    // drawn into the new page, a user trying one tab after another would have to walk back each
    // time.
    EXPECT_EQ(QApplication::focusWidget(), &strip);
    X11Session::pressKey(kTab, {kShift});
    EXPECT_NE(QApplication::focusWidget(), &strip);
}

// A picker takes the keyboard differently from the tab strip: here the arrow both moves the focus
// and chooses the option, with no Return in between. Two Rights from the first option must
// therefore leave the third one checked and focused.
TEST(KeyboardFocusX11Test, ThePickersArrowKeysChooseItsThirdOption) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::settings);
    // The pane is asked for through the navigation facet and turns up only after events have run.
    // That is why the test settles, then polls for the pane before it takes a pointer to it.
    open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::appearance);
    X11Session::settle(100);
    ASSERT_TRUE(open.active());
    ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<AppearancePaneView>() != nullptr; }));
    auto* pane = open.find<AppearancePaneView>();
    SegmentedPicker& picker = *pane->themePicker();
    const std::vector<QAbstractButton*> segments = picker.segments();
    // The count and the starting choice are both needed for the arithmetic below: from index 0 two
    // presses end on index 2, which must exist. With another option checked at the start the same
    // presses would end elsewhere.
    ASSERT_GE(segments.size(), 3U);
    ASSERT_TRUE(segments[0]->isChecked()) << "the first option is chosen at the start";

    // One Tab stop for the whole picker: the chosen option.
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return picker.isAncestorOf(focused); }));
    EXPECT_EQ(QApplication::focusWidget(), segments[0]);
    X11Session::pressKey(kRight);
    X11Session::pressKey(kRight);
    // The choice is waited for, while the focus is compared right after it, so a choice that left
    // the focus behind on an earlier segment is caught as well.
    ASSERT_TRUE(X11Session::waitUntil([&] { return segments[2]->isChecked(); }));
    EXPECT_FALSE(segments[0]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), segments[2]);
    // Tab leaves the picker at once, rather than stepping through its other options.
    X11Session::pressKey(kTab);
    EXPECT_FALSE(picker.isAncestorOf(QApplication::focusWidget()));
}

// The bar is tested as a tool used from the text: enter with Alt+F10, walk, act on the selection,
// leave with Escape, come back. The steps depend on one another. The text typed first is what the
// strikethrough acts on, and the button used last is where the second Alt+F10 has to return.
TEST(KeyboardFocusX11Test, TheFormattingBarIsReachedFromTheNoteAndLeftWithEscape) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::notes);
    ASSERT_TRUE(open.active());
    auto* page = open.find<NotesPage>();
    ASSERT_NE(page, nullptr);
    NoteEditorFrame& frame = *page->view().editorFrame();
    RichTextEditor& editor = frame.editor();
    // The focus is brought to the editor by Tab and not set by the test, so the typed characters
    // arrive the way a user's would.
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == &editor; }));
    ASSERT_TRUE(X11Session::type("ship"));
    ASSERT_TRUE(X11Session::waitUntil([&] { return open.model.note() == "ship"; })) << open.model.note();
    // Ctrl+A selects the whole word before the bar is entered. The selection has to outlive the
    // focus moving to the bar, or the strikethrough pressed later would have no text to act on.
    X11Session::pressKey('a', {kControl});

    // Alt+F10 enters the bar at its first button; the arrows walk every button and wrap round.
    X11Session::pressKey(kF10, {kAlt});
    // `findChildren` gives the buttons in the order they were added to the bar, and the test takes
    // that as the order the arrows follow. The indices below, 0 for the first and 3 for
    // strikethrough, rest on it.
    const QList<IconButton*> buttons = frame.bar().findChildren<IconButton*>();
    // The exact number is asserted because a button put into the bar shifts the fixed positions
    // used further down. Whoever adds one should check the index of strikethrough together with
    // this count.
    ASSERT_EQ(buttons.size(), 12);
    ASSERT_EQ(QApplication::focusWidget(), buttons.front());
    std::vector<QString> walked;
    // The name is noted before the key is pressed, so the first button counts as walked. With
    // twelve buttons, twelve Rights go from index 0 through 11 and back to 0, which is the wrap
    // the next line checks.
    for (int step = 0; step < buttons.size(); ++step) {
        walked.push_back(QApplication::focusWidget()->accessibleName());
        X11Session::pressKey(kRight);
    }
    EXPECT_EQ(QApplication::focusWidget(), buttons.front()) << "the arrows wrap round";
    // The names are searched for instead of compared in sequence, so this asks that no button was
    // skipped, whatever order the arrows took.
    for (IconButton* button : buttons)
        EXPECT_NE(std::find(walked.begin(), walked.end(), button->accessibleName()), walked.end())
            << button->accessibleName().toStdString() << " is never reached";
    // From the first button Left has to wrap to the last, index 11. The four Rights that follow
    // then pass 0, 1 and 2 and stop on 3, which is how the walk gets to the fourth button.
    X11Session::pressKey(kLeft);
    EXPECT_EQ(QApplication::focusWidget(), buttons.back());

    // Strikethrough, the fourth button, pressed with Return: the selected text is struck out.
    for (int step = 0; step < 4; ++step)
        X11Session::pressKey(kRight);
    ASSERT_EQ(QApplication::focusWidget(), buttons[3]);
    X11Session::pressKey(kReturn);
    // A cursor's `charFormat()` describes the character just before its position. At position 2 of
    // "ship" that is the "h", well inside the selected word, so the check does not depend on how
    // the format behaves at the ends.
    QTextCursor inside(editor.document());
    inside.setPosition(2);
    EXPECT_TRUE(inside.charFormat().fontStrikeOut());

    // Escape goes back to the text with the panel still open; the bar keeps the button last used.
    X11Session::pressKey(kEscape);
    // Escape has two possible takers here, the bar and the panel. The bar must use it up: the
    // focus returns to the text and the panel stays visible, so a second Escape is still there for
    // the user to close the panel.
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    EXPECT_TRUE(open.controller->panel().isVisible());
    X11Session::pressKey(kF10, {kAlt});
    // The bar remembers its stop between visits. Entering again lands on index 3, the button
    // pressed before, and not on index 0 as the first visit did.
    EXPECT_EQ(QApplication::focusWidget(), buttons[3]);
    X11Session::pressKey(kEscape);

    // Ctrl+Tab moves on without typing a tab into the note.
    X11Session::pressKey(kTab, {kControl});
    // In a text editor Tab can be a character or a move. With Ctrl it has to be a move, and the
    // model's note still reading "ship" shows that nothing was inserted on the way.
    EXPECT_NE(QApplication::focusWidget(), &editor);
    EXPECT_EQ(open.model.note(), "ship");
}

// Arrow keys the shared list does not hold.
constexpr xcb_keysym_t kArrowUp = 0xff52;
constexpr xcb_keysym_t kArrowDown = 0xff54;

// The strip is one widget that paints its entries, so the focused entry has to be told to screen
// readers as a child index of the strip. The test records the accessibility events while the
// arrows move, and compares both their number and their content with the strip's own entries.
TEST(KeyboardFocusX11Test, TheTabStripTellsScreenReadersEachEntryTheArrowsReach) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    if (!ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    // The bus is made before the panel and, as locals go in reverse order, outlives it. Qt has to
    // be serving accessibility before the strip starts to report, otherwise the first events would
    // be lost.
    const ScreenReaderBus bus;
    ASSERT_TRUE(ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    OpenPanel open(Section::overview);
    ASSERT_TRUE(open.active());
    TabStrip& strip = open.controller->rootView().findChildren<TabBar*>().front()->strip();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == &strip; }));
    // The interface belongs to Qt's accessibility cache and must not be deleted here. It stays
    // usable as long as the strip does, which is why the same pointer can be asked for its state
    // again after the keys.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&strip);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty()) << "the strip is named";
    const std::size_t count = strip.entries().size();
    ASSERT_GE(count, 3U);
    // The keyboard starts on the chosen entry, so the overview being first puts it on index 0. The
    // expected child numbers 1, 2, 3 and so on below are counted from there.
    ASSERT_TRUE(strip.entries().front().selected);

    // The recorder starts after the Tab that entered the strip. The focus event for that arrival
    // is therefore outside the count, and `count - 1` arrow presses should give exactly `count -
    // 1` events.
    AccessibilityEvents events;
    // Each press of the arrow is heard as the next entry, by its name, focused.
    for (std::size_t step = 1; step < count; ++step)
        X11Session::pressKey(kRight);
    const std::vector<AccessibilityEvents::Event> focus = events.of(QAccessible::Focus, &strip);
    // Equality matters in both directions. Fewer events would mean a silent step, more would mean
    // a step spoken twice. The assertion is fatal because the loop below indexes the list by step.
    ASSERT_EQ(focus.size(), count - 1);
    for (std::size_t step = 1; step < count; ++step) {
        // Event number `step - 1` belongs to the press that moved to entry `step`: with four
        // entries the events carry the children 1, 2 and 3. The name goes with the number, so a
        // reader that does not look the child up still says the right title.
        EXPECT_EQ(focus[step - 1].child, static_cast<int>(step));
        EXPECT_EQ(focus[step - 1].name, strip.entries()[step].title);
    }
    QAccessibleInterface* last = list->child(static_cast<int>(count - 1));
    EXPECT_TRUE(last->state().focused);
    EXPECT_TRUE(last->state().focusable);
    EXPECT_FALSE(list->child(0)->state().focused);
    // `focusChild()` is what a screen reader asks when it attaches late or has lost track. It must
    // agree with the events and with the state flags, or the reader would speak a different entry
    // after a refresh.
    EXPECT_EQ(list->focusChild(), last);
    X11Session::pressKey(kRight);
    // The strip does not wrap as the formatting bar does. At the last entry a further Right must
    // also stay quiet, since an event without a move would make the reader repeat the same name.
    EXPECT_EQ(events.of(QAccessible::Focus, &strip).size(), count - 1) << "nothing moves past the end";

    // Return chooses the last entry: the choice is heard on that entry.
    events.clear();
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(X11Session::waitUntil([&] { return strip.entries().back().selected; }));
    // Choosing is told as a selection and not as another focus event, because the keyboard did not
    // move. Exactly one is wanted, on the last child, and the `selected` flag recorded with it
    // shows the state was already set when the event went out.
    const std::vector<AccessibilityEvents::Event> chosen = events.of(QAccessible::Selection, &strip);
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_EQ(chosen.front().child, static_cast<int>(count - 1));
    EXPECT_TRUE(chosen.front().selected);
    EXPECT_TRUE(last->state().selected);
    EXPECT_FALSE(list->child(0)->state().selected);
}

// Screen readers find the strip's entries by their index: after a section is hidden or shown, or
// a tab moved, they must hear which entry each index stands for now.
TEST(KeyboardFocusX11Test, TheTabStripTellsScreenReadersOfEntriesHiddenShownAndMoved) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    if (!ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    const ScreenReaderBus bus;
    ASSERT_TRUE(ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    OpenPanel open(Section::overview);
    ASSERT_TRUE(open.active());
    SettingsFacet& settings = open.model.facets().settings;
    TabStrip& strip = open.controller->rootView().findChildren<TabBar*>().front()->strip();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&strip);
    // The titles are copied out, so a list taken before a change can be compared with one taken
    // after it. A reference to the strip's entries would change along with the strip.
    const auto shown = [&strip] {
        std::vector<QString> titles;
        for (const TabEntry& entry : strip.entries())
            titles.push_back(entry.title);
        return titles;
    };
    // What a client that read the entries once knows, kept current only by the events it hears.
    std::vector<QString> heard;
    // The starting list is read through the accessibility interface, as a client would, and then
    // compared with the strip itself. From here on `heard` is touched only by `follow`, so a
    // change that sends no event shows up as a difference.
    for (int index = 0; index < list->childCount(); ++index)
        heard.push_back(list->child(index)->text(QAccessible::Name));
    ASSERT_EQ(heard, shown());
    AccessibilityEvents events;
    // Replays the recorded events on the client's list: renames first, then removals, then
    // insertions, each in the order heard. For example [A, B, C] with child 1 destroyed and then D
    // created at child 2 becomes [A, C] and then [A, C, D]. An event with an index outside the
    // list is left out and not applied, so it ends in a mismatch instead of a crash.
    const auto follow = [&] {
        for (const AccessibilityEvents::Event& event : events.of(QAccessible::NameChanged, &strip))
            if (event.child >= 0 && static_cast<std::size_t>(event.child) < heard.size())
                heard[static_cast<std::size_t>(event.child)] = event.name;
        // A removal needs an existing index, so its bound is strict. The insertion below also
        // allows an index equal to the size, which appends; that is the case when the entry at the
        // end comes back.
        for (const AccessibilityEvents::Event& event : events.of(QAccessible::ObjectDestroyed, &strip))
            if (event.child >= 0 && static_cast<std::size_t>(event.child) < heard.size())
                heard.erase(heard.begin() + event.child);
        for (const AccessibilityEvents::Event& event : events.of(QAccessible::ObjectCreated, &strip))
            if (event.child >= 0 && static_cast<std::size_t>(event.child) <= heard.size())
                heard.insert(heard.begin() + event.child, event.name);
        // Emptying the record makes each call apply what came since the last one. Without it a
        // second call would remove or insert the same entries again.
        events.clear();
    };

    // The set is a copy, changed here and handed back whole through the setter. The same copy is
    // used at the end of the test with the section taken out again, so whatever else was hidden
    // stays hidden.
    std::set<std::string> hidden = settings.hiddenSections();
    hidden.insert(std::string(rawValue(Section::deployments)));
    const std::vector<QString> before = shown();
    settings.setHiddenSections(hidden);
    // The strip changes some time after the setting does. Waiting for its titles to differ from
    // the earlier copy keeps `follow` from running before the events were sent.
    ASSERT_TRUE(X11Session::waitUntil([&] { return shown() != before; }));
    follow();
    EXPECT_EQ(heard, shown()) << "after Deploys is hidden";

    // Tab into the strip is heard on the chosen entry, after the list itself.
    events.clear();
    // Entering by Tab can be reported first for the strip as a whole and then for an entry.
    // Several events are allowed here; what counts is the last one, because that is what the user
    // is left hearing.
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == &strip; }));
    X11Session::settle(100);
    const std::vector<AccessibilityEvents::Event> focus = events.of(QAccessible::Focus, &strip);
    ASSERT_FALSE(focus.empty());
    // The chosen entry is the overview's, at index 0. A last event about the list itself would
    // carry no entry index, so this also tells the two cases apart.
    EXPECT_EQ(focus.back().child, 0) << "the last word is the list, not its chosen entry";
    EXPECT_EQ(focus.back().name, strip.entries().front().title);
    events.clear();
    const std::vector<QString> unmoved = shown();
    // Ctrl with an arrow moves the tab itself, so two entries trade places. The number of children
    // stays the same, which makes it a different case from hiding: a client counting children
    // would notice nothing and depends on the events alone.
    X11Session::pressKey(kRight, {kControl});
    ASSERT_TRUE(X11Session::waitUntil([&] { return shown() != unmoved; }));
    follow();
    EXPECT_EQ(heard, shown()) << "after a tab is moved";

    // Showing the section again is the reverse of the first step, but it starts from the order
    // changed in between. The entry may therefore come back at another index than the one it left,
    // and the event has to carry the new one.
    hidden.erase(std::string(rawValue(Section::deployments)));
    const std::vector<QString> withoutDeploys = shown();
    settings.setHiddenSections(hidden);
    ASSERT_TRUE(X11Session::waitUntil([&] { return shown() != withoutDeploys; }));
    follow();
    EXPECT_EQ(heard, shown()) << "after Deploys is shown again";
}

// The test follows one tab through the order kept by the navigation facet. Three things move
// independently and are checked apart: the order of the tabs, the entry the keyboard is on, and
// the chosen tab.
TEST(KeyboardFocusX11Test, CtrlAndAnArrowMoveTheTabTheKeyboardIsOn) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::overview);
    NavigationFacet& navigation = open.model.facets().navigation;
    ASSERT_TRUE(open.active());
    TabStrip& strip = open.controller->rootView().findChildren<TabBar*>().front()->strip();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == &strip; }));
    const std::vector<Tab> before = navigation.visibleTabs();
    // Two moves to the right need two entries after the first, and the rotation below reaches up
    // to the third element. With fewer than three tabs it would run past the end.
    ASSERT_GE(before.size(), 3U);

    // The first tab goes two places along; the keyboard stays on it; it is not chosen by moving.
    X11Session::pressKey(kRight, {kControl});
    X11Session::pressKey(kRight, {kControl});
    // The expected order comes from rotating the first three elements by one: [A, B, C, D] becomes
    // [B, C, A, D]. That is the result of A stepping past B and then past C, with the tabs behind
    // them left where they were.
    std::vector<Tab> expected = before;
    std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 3);
    ASSERT_TRUE(X11Session::waitUntil([&] { return navigation.visibleTabs() == expected; }));
    // The keyboard's entry is an index, so it has to change from 0 to 2 for the keyboard to stay
    // on the same tab. An index left at 0 would put the next Ctrl+Right on a different tab.
    EXPECT_EQ(strip.keyboardEntry(), std::optional<std::size_t>(2));
    EXPECT_EQ(QApplication::focusWidget(), &strip);
    EXPECT_EQ(navigation.selectedTab(), before.front());
    // And back to the start, where a further press changes nothing.
    X11Session::pressKey(kLeft, {kControl});
    X11Session::pressKey(kLeft, {kControl});
    X11Session::pressKey(kLeft, {kControl});
    // Two of the three Lefts undo the two Rights; the third meets the start of the strip. The
    // final order equal to `before` shows that it neither wrapped round nor moved a neighbour.
    ASSERT_TRUE(X11Session::waitUntil([&] { return navigation.visibleTabs() == before; }));
    EXPECT_EQ(strip.keyboardEntry(), std::optional<std::size_t>(0));
}

// The settings list is made of real widgets, unlike the tab strip, so the focus is seen on the
// items themselves. The list must still act as one Tab stop: Tab enters at the selected item, the
// arrows move inside, Return selects, and the next Tab goes out.
TEST(KeyboardFocusX11Test, TheSettingsSidebarIsOneStopWalkedWithTheArrows) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    if (!ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    const ScreenReaderBus bus;
    ASSERT_TRUE(ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    OpenPanel open(Section::settings);
    NavigationFacet& navigation = open.model.facets().navigation;
    navigation.setSettingsPaneRequest(SettingsPane::projects);
    X11Session::settle(100);
    ASSERT_TRUE(open.active());
    auto* screen = open.find<SettingsScreenView>();
    ASSERT_NE(screen, nullptr);
    // The pointers are kept for the whole test, which works because choosing a pane swaps the pane
    // and leaves the list's items in place. The order is the one drawn from top to bottom, and the
    // arrow steps below count in it.
    const std::vector<SettingsSidebarItem*> items = screen->sidebarItems();
    ASSERT_GE(items.size(), 3U);
    const auto isItem = [&items](QWidget* widget) {
        return std::find(items.begin(), items.end(), widget) != items.end();
    };
    ASSERT_TRUE(items.front()->isSelected());

    // Tab lands on the chosen entry, a list item of a named list.
    ASSERT_TRUE(OpenPanel::tabUntil(isItem));
    EXPECT_EQ(QApplication::focusWidget(), items.front());
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(items.front());
    EXPECT_EQ(entry->role(), QAccessible::ListItem);
    EXPECT_TRUE(entry->state().selected);
    // The role comes from the parent in the accessibility tree, so the items have to be children
    // of something that reports itself as a list with a name. Without that a reader would speak
    // loose entries and not their place in a list.
    EXPECT_EQ(entry->parent()->role(), QAccessible::List);
    EXPECT_FALSE(entry->parent()->text(QAccessible::Name).isEmpty());

    // The arrows move the focus (heard on each entry) without switching the pane.
    AccessibilityEvents events;
    X11Session::pressKey(kArrowDown);
    X11Session::pressKey(kArrowDown);
    // Two Downs from item 0 give item 2, while the selection stays on item 0. Focus and selection
    // are different states here, and each is asserted so that a merged implementation would fail.
    EXPECT_EQ(QApplication::focusWidget(), items[2]);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(items[2])->state().focused);
    // One event on each item passed, counted for each item by itself. Zero would mean a silent
    // step and two would mean the name is spoken twice.
    EXPECT_EQ(events.of(QAccessible::Focus, items[1]).size(), 1U);
    EXPECT_EQ(events.of(QAccessible::Focus, items[2]).size(), 1U);
    EXPECT_TRUE(items.front()->isSelected());
    X11Session::pressKey(kArrowUp);
    EXPECT_EQ(QApplication::focusWidget(), items[1]);

    // Return chooses it, and the new pick is heard; Tab then leaves the list at once.
    events.clear();
    X11Session::pressKey(kReturn);
    // The focus is on item 1 after two Downs and one Up. The pane asked of the model below must
    // therefore be that of item 1 and not of item 2, where the focus had been before.
    ASSERT_TRUE(X11Session::waitUntil([&] { return items[1]->isSelected(); }));
    EXPECT_EQ(navigation.lastSettingsPane(), items[1]->pane());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(items[1])->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(items.front())->state().selected);
    EXPECT_EQ(events.of(QAccessible::Selection, items[1]).size(), 1U);
    X11Session::pressKey(kTab);
    EXPECT_FALSE(isItem(QApplication::focusWidget()));
    // Shift+Tab comes back to the chosen entry.
    X11Session::pressKey(kTab, {kShift});
    // After the selection moved, the list's single stop must have moved with it. Had it stayed on
    // item 0, Shift+Tab would return to a pane that is no longer shown.
    EXPECT_EQ(QApplication::focusWidget(), items[1]);
}

// A plain list has to tell of both sides of a change: the new entry is selected and the old one no
// longer is. Otherwise a reader would keep two entries marked as chosen.
TEST(KeyboardFocusX11Test, TheToolsListAnnouncesItsNewPick) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    if (!ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    const ScreenReaderBus bus;
    ASSERT_TRUE(ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    OpenPanel open(Section::tools);
    ASSERT_TRUE(open.active());
    auto* page = open.find<ToolsPage>();
    ASSERT_NE(page, nullptr);
    ListEntry* first = page->view().toolEntry(kAllDeveloperTools[0]);
    ListEntry* second = page->view().toolEntry(kAllDeveloperTools[1]);
    ASSERT_TRUE(first->isSelected());

    AccessibilityEvents events;
    // The entry is clicked from the code, without the pointer or a key, because the subject is
    // what gets announced when the pick changes and not how the pick was made.
    second->click();
    ASSERT_TRUE(X11Session::waitUntil([&] { return second->isSelected(); }));
    const std::vector<AccessibilityEvents::Event> chosen = events.of(QAccessible::Selection, second);
    ASSERT_EQ(chosen.size(), 1U);
    EXPECT_TRUE(chosen.front().selected);
    // The removal is looked for on the entry that lost the selection. It is a separate event type,
    // so it cannot hide among the selection events counted above.
    EXPECT_EQ(events.of(QAccessible::SelectionRemove, first).size(), 1U);
}

// ---- where the keyboard lands when a view is built again or a sheet closes ----

constexpr xcb_keysym_t kSpace = 0x0020;
constexpr xcb_keysym_t kHome = 0xff50;
constexpr xcb_keysym_t kPageUp = 0xff55;
constexpr xcb_keysym_t kPageDown = 0xff56;

// Whether the focused widget lies inside `area` (or is it).
bool focusIn(const QWidget* area) {
    const QWidget* focused = QApplication::focusWidget();
    // `isAncestorOf` is false for the widget itself, hence the separate comparison. A null on
    // either side gives false, so a page that is being replaced or a window without focus reads as
    // "not in there" and the callers can wait on it.
    return area != nullptr && focused != nullptr && (focused == area || area->isAncestorOf(focused));
}

TEST(KeyboardFocusX11Test, ALookChosenInSettingsKeepsTheKeyboardOnItsControl) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // Each choice builds the whole page again for the new look; the keyboard stays on the control
    // in the new page that stands where the one used stood.
    struct Case {
        // Each entry describes one control that causes a rebuild when used. The control is given
        // as a function and not as a pointer, because the widget found before the key is gone
        // afterwards and its successor has to be found by the same rule.
        const char* what;
        SettingsPane pane;
        std::function<QWidget*(OpenPanel&)> control;
        xcb_keysym_t key;
        // The language goes from the system's (English here) to English, then to Spanish.
        int presses = 1;
    };
    const std::vector<Case> cases{
        // The swatches are one Tab stop, the chosen one; the arrow chooses the next.
        {"the accent", SettingsPane::appearance,
         [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<AppearancePaneView>();
             if (pane == nullptr)
                 return nullptr;
             // The marked swatch changes with the choice. Before the key this finds the accent in
             // use, after the rebuild it finds the newly chosen one, which is where the focus is
             // expected.
             for (AccentSwatch* swatch : pane->swatches())
                 if (swatch->isMarked())
                     return swatch;
             return nullptr;
         },
         kRight},
        {"the language", SettingsPane::appearance,
         [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<AppearancePaneView>();
             return pane != nullptr ? pane->languagePicker() : nullptr;
         },
         kRight, 2},
        {"the panel size", SettingsPane::layout,
         [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<LayoutPaneView>();
             return pane != nullptr ? pane->panelSizePicker() : nullptr;
         },
         kRight},
    };
    // A panel of its own for each case keeps the choices apart. The look or language set by one
    // case would otherwise be the starting point of the next and change how many presses it needs.
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        OpenPanel open(Section::settings);
        open.model.facets().navigation.setSettingsPaneRequest(item.pane);
        X11Session::settle(100);
        ASSERT_TRUE(open.active());
        ASSERT_TRUE(X11Session::waitUntil([&] { return item.control(open) != nullptr; }));
        QWidget* control = item.control(open);
        // The control can be a whole picker, whose segments take the focus in its stead. That is
        // why the predicate ignores the widget it is given and asks whether the focus lies in the
        // control.
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget*) { return focusIn(control); }));
        // The number of pages built so far is read before the first key, so the wait below ends on
        // a page made because of the keys. Reading it after the key could already include the
        // rebuild, and the wait would then never be satisfied.
        const int built = open.controller->rootView().content()->pagesBuilt();
        for (int press = 0; press < item.presses; ++press) {
            X11Session::pressKey(item.key);
            X11Session::settle(50);
        }
        ASSERT_TRUE(X11Session::waitUntil(
            [&] { return open.controller->rootView().content()->pagesBuilt() > built; }));
        X11Session::settle(100);
        // Found anew, since `control` belongs to the page that was replaced. Testing the focus
        // against the old pointer could at best say something about a widget that no longer shows.
        QWidget* rebuilt = item.control(open);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_TRUE(focusIn(rebuilt)) << "the keyboard is on "
                                      << (QApplication::focusWidget() != nullptr
                                              ? QApplication::focusWidget()->metaObject()->className()
                                              : "nothing");
    }
}

// Two behaviours meet here. Changing the language makes the setup anew, and Return in the setup
// means "go on". After the rebuild the focus has to be on the picker again, in the new language,
// and Return must still take the step from 6/9 to 7/9.
TEST(KeyboardFocusX11Test, TheSetupsLanguageChosenWithTheKeyboardKeepsReturnGoingOn) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // The step is passed as its number counted from zero while the counter shows it counted from
    // one, so a step with the value 5 is shown as "6/9".
    OpenPanel open(Section::overview, OpenPanel::Setup::shown, static_cast<int>(SetupStep::appearance));
    ASSERT_TRUE(open.active());
    SetupView* setup = open.find<SetupView>();
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(setup->counterText(), "6/9");
    // The language picker: the one whose segments name the languages.
    ASSERT_TRUE(OpenPanel::tabUntil([](QWidget* focused) {
        return focused->parentWidget() != nullptr && focused->parentWidget()->accessibleName() == "Language";
    }));
    // From the system's language (English here) to English, then to Spanish.
    X11Session::pressKey(kRight);
    X11Session::settle(50);
    X11Session::pressKey(kRight);
    // The old `setup` pointer is compared and not followed here, since the view it names has been
    // replaced by then. The variable is set again from `find` before its next use.
    ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<SetupView>() != setup; }));
    X11Session::settle(100);
    setup = open.find<SetupView>();
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(focusIn(setup->page()))
        << "the keyboard stays in the rebuilt step, not on "
        << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->metaObject()->className()
                                                   : "nothing")
        << (QApplication::focusWidget() != nullptr
                ? QApplication::focusWidget()->accessibleName().toStdString()
                : "");
    // The same picker now has its name in Spanish, so the expected text goes through the
    // translation. Comparing with "Language" would fail although the focus is right.
    EXPECT_EQ(QApplication::focusWidget()->parentWidget()->accessibleName(), ViewText::localized("Language"));
    X11Session::pressKey(kReturn);
    EXPECT_TRUE(X11Session::waitUntil([&] { return setup->counterText() == "7/9"; }))
        << setup->counterText().toStdString();
}

// Return goes forward from the setup in general, as the first test shows. On a button that has the
// focus it has to press that button instead, otherwise Back would lead forward. Two buttons with
// clearly different effects are tried.
TEST(KeyboardFocusX11Test, ReturnOnAFocusedSetupButtonPressesThatButton) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    {
        // Each part sits in a block of its own so that its panel is closed before the next one
        // opens; two open panels would compete for the keyboard.
        SCOPED_TRACE("Back goes back");
        OpenPanel open(Section::overview, OpenPanel::Setup::shown, static_cast<int>(SetupStep::appearance));
        ASSERT_TRUE(open.active());
        SetupView* setup = open.find<SetupView>();
        ASSERT_NE(setup, nullptr);
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == setup->backButton(); }));
        X11Session::pressKey(kReturn);
        EXPECT_TRUE(X11Session::waitUntil([&] { return setup->counterText() == "5/9"; }))
            << setup->counterText().toStdString();
    }
    {
        SCOPED_TRACE("Skip setup skips");
        OpenPanel open(Section::overview, OpenPanel::Setup::shown, static_cast<int>(SetupStep::project));
        ASSERT_TRUE(open.active());
        SetupView* setup = open.find<SetupView>();
        ASSERT_NE(setup, nullptr);
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == setup->skipButton(); }));
        X11Session::pressKey(kReturn);
        // Skipping is read from the model and not from the view, because the setup's view goes
        // away when the setup ends and could no longer be asked.
        EXPECT_TRUE(X11Session::waitUntil([&] { return !open.model.facets().setup.showOnboarding(); }));
    }
}

// The sheet is a layer inside the same window, so the window system does nothing to keep Tab
// inside it. The test goes round in both directions, then closes the sheet in two ways and asks
// each time for the focus to return to the button that opened it.
TEST(KeyboardFocusX11Test, TabStaysInsideAnOpenSheetAndItsCloseGivesTheKeyboardBack) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::settings);
    open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::data);
    X11Session::settle(100);
    ASSERT_TRUE(open.active());
    ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<DataPaneView>() != nullptr; }));
    auto* pane = open.find<DataPaneView>();
    auto* screen = open.find<SettingsScreenView>();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(screen, nullptr);
    QPushButton* erase = pane->eraseButton();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == erase; }));
    X11Session::pressKey(kReturn);
    // The sheet exists before it is shown, so it can be fetched once and watched through
    // `isVisible()`. It stays the same object for the second opening below.
    ConfirmationSheet* sheet = screen->confirmationSheet();
    ASSERT_TRUE(X11Session::waitUntil([&] { return sheet->isVisible(); }));
    // For a sheet that erases data the first focus belongs on Cancel. A second Return or Space
    // pressed by reflex then keeps the data.
    ASSERT_EQ(QApplication::focusWidget(), sheet->cancelButton());

    // Round the sheet both ways: never the dimmed pane, sidebar or header behind it.
    std::vector<QWidget*> reached;
    for (const bool back : {false, true})
        for (int press = 0; press < 5; ++press) {
            X11Session::pressKey(kTab,
                                 back ? std::vector<xcb_keysym_t>{kShift} : std::vector<xcb_keysym_t>{});
            // Ten presses in all, five in each direction, are more than the two buttons need, so
            // the focus has to wrap at both ends. The card and not the whole sheet is the region,
            // as the dimmed area round it has nothing to focus.
            EXPECT_TRUE(focusIn(sheet->card())) << "press " << press << (back ? " with Shift" : "");
            reached.push_back(QApplication::focusWidget());
        }
    // Staying inside could also mean being stuck on Cancel. Finding the destructive button among
    // the controls reached shows that Tab really moves.
    EXPECT_NE(std::find(reached.begin(), reached.end(), sheet->destructiveButton()), reached.end());
    // Space on the focused Cancel keeps the data; the opener takes the keyboard back.
    while (QApplication::focusWidget() != sheet->cancelButton())
        X11Session::pressKey(kTab);
    X11Session::pressKey(kSpace);
    ASSERT_TRUE(X11Session::waitUntil([&] { return !sheet->isVisible(); }));
    // The sheet is hidden and the focus is asked for directly afterwards. It has to be on the very
    // button used before, which the loop above could only leave by opening the sheet.
    EXPECT_EQ(QApplication::focusWidget(), erase);
    EXPECT_TRUE(open.controller->panel().isVisible());

    // Escape closes it the same way, with the panel still open.
    X11Session::pressKey(kSpace);
    // The second opening uses Space where the first used Return, so both keys are tried on the
    // same button. It works without another Tab because the focus had come back to it.
    ASSERT_TRUE(X11Session::waitUntil([&] { return sheet->isVisible(); }));
    X11Session::pressKey(kEscape);
    ASSERT_TRUE(X11Session::waitUntil([&] { return !sheet->isVisible(); }));
    EXPECT_EQ(QApplication::focusWidget(), erase);
    EXPECT_TRUE(open.controller->panel().isVisible());
}

// A new note is useful once it can be named, so the title takes the focus however the note was
// made. Typing right after shows that the field accepts text and is not just highlighted.
TEST(KeyboardFocusX11Test, ANewNotesTitleTakesTheKeyboard) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::notes);
    ASSERT_TRUE(open.active());
    auto* page = open.find<NotesPage>();
    ASSERT_NE(page, nullptr);
    NotesView& view = page->view();
    // With "+" reached by Tab, then with Ctrl+N typed in the note's text.
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == view.newNoteButton(); }));
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(X11Session::waitUntil([&] { return view.titleField() != nullptr; }));
    // The field was created by the action, hence the wait for it above. The focus is compared
    // afterwards, so a field that appears without taking the keyboard fails here.
    EXPECT_EQ(QApplication::focusWidget(), view.titleField());
    ASSERT_TRUE(X11Session::type("plan"));
    EXPECT_EQ(view.titleField()->text(), "plan");

    RichTextEditor* editor = &view.editorFrame()->editor();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == editor; }));
    // The field of the first note is remembered just to recognise its replacement. Ctrl+N makes a
    // second note with a field of its own, and the wait below ends when the two pointers differ.
    QLineEdit* first = view.titleField();
    X11Session::pressKey('n', {kControl});
    ASSERT_TRUE(X11Session::waitUntil([&] { return view.titleField() != first; }));
    EXPECT_EQ(QApplication::focusWidget(), view.titleField());
}

// Cancelling has to leave everything as it was, the focus included. The chain is New note, Delete,
// Escape: each step is reached by Tab or a key, so the control to return to is known to be the
// Delete button.
TEST(KeyboardFocusX11Test, TheNoteSheetsCancelGivesTheKeyboardBackToTheNote) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::notes);
    ASSERT_TRUE(open.active());
    auto* page = open.find<NotesPage>();
    ASSERT_NE(page, nullptr);
    NotesView& view = page->view();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == view.newNoteButton(); }));
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(X11Session::waitUntil([&] { return view.deleteButton() != nullptr; }));
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == view.deleteButton(); }));
    X11Session::pressKey(kReturn);
    // This confirmation is created when asked for, unlike the one in Settings that exists
    // beforehand. The wait is therefore for a pointer, and the visibility is followed only from
    // then on.
    ASSERT_TRUE(X11Session::waitUntil([&] { return view.deleteConfirmation() != nullptr; }));
    ConfirmationSheet* sheet = view.deleteConfirmation();
    // Escape on the sheet cancels: it neither closes the panel nor leaves the keyboard elsewhere.
    X11Session::pressKey(kEscape);
    ASSERT_TRUE(X11Session::waitUntil([&] { return !sheet->isVisible(); }));
    EXPECT_EQ(QApplication::focusWidget(), view.deleteButton());
    EXPECT_TRUE(open.controller->panel().isVisible());
}

// Closing the panel hides its window and takes the focus away; opening it again must restore the
// control that had it. The exact widget is compared, so the page is also expected to have survived
// the closing.
TEST(KeyboardFocusX11Test, TheReopenedPanelGivesTheKeyboardBackToItsControl) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::settings);
    open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::appearance);
    X11Session::settle(100);
    ASSERT_TRUE(open.active());
    ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<AppearancePaneView>() != nullptr; }));
    auto* pane = open.find<AppearancePaneView>();
    SegmentedPicker* picker = pane->themePicker();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return picker->isAncestorOf(focused); }));
    QWidget* had = QApplication::focusWidget();

    // Delayed steps of closing and opening run on the harness's scheduler, which moves when the
    // test advances it. Each half is therefore driven by hand: the change of state, the delay,
    // then the animations brought to their end.
    open.controller->setExpanded(false, false);
    open.harness.scheduler.advance(0.2);
    open.controller->finishAnimations();
    X11Session::settle(200);
    open.controller->setExpanded(true, false);
    open.harness.scheduler.advance(0.2);
    open.controller->finishAnimations();
    X11Session::settle(200);
    ASSERT_TRUE(open.active());
    EXPECT_EQ(QApplication::focusWidget(), had);
}

// The order Tab reaches the named stops in, once round the panel from where it is; -1 for a stop
// never reached.
std::vector<int> tabOrderOf(const std::vector<std::function<bool(QWidget*)>>& stops, int limit = 80) {
    // The result is a list of press numbers in the order of `stops`, not a list of widgets. With
    // stops {A, B} and a walk over A, X, B the answer is {0, 2}. Comparing these numbers gives the
    // order while leaving room for controls in between.
    std::vector<int> reached(stops.size(), -1);
    for (int press = 0; press < limit; ++press) {
        X11Session::pressKey(kTab);
        QWidget* focused = QApplication::focusWidget();
        // The null test comes before the call because the predicates look at the widget straight
        // away. One press can satisfy several stops at once if their predicates overlap; each then
        // gets the same number.
        for (std::size_t which = 0; which < stops.size(); ++which)
            if (focused != nullptr && reached[which] < 0 && stops[which](focused))
                reached[which] = press;
        // Stopping as soon as each stop has a number saves the rest of the lap. It also keeps the
        // first lap's numbers, since nothing is recorded twice.
        if (std::none_of(reached.begin(), reached.end(), [](int at) { return at < 0; }))
            break;
    }
    return reached;
}

// Whether `focused` is a segment of the picker named `title`.
std::function<bool(QWidget*)> inPicker(const char* title) {
    // Only the pointer to the title is captured, so it has to outlive the returned function;
    // string literals do. The title is translated at each call, which keeps the predicate right
    // after a change of language.
    return [title](QWidget* focused) {
        return focused->parentWidget() != nullptr &&
               focused->parentWidget()->accessibleName() == ViewText::localized(title);
    };
}

// The order the user sees is written down as a list of predicates, and the press numbers have to
// rise along it. The sidebar and the picker count as reached when one of their parts is, since
// they are single stops whose inner position does not matter.
TEST(KeyboardFocusX11Test, TabFollowsTheOrderThingsAreSeenIn) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // The setup's appearance step (Language drawn above Panel size) is in the keyboard walk's.
    {
        SCOPED_TRACE("Settings: the header, the sidebar, the pane, the tab bar");
        OpenPanel open(Section::settings);
        open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::appearance);
        X11Session::settle(100);
        ASSERT_TRUE(open.active());
        ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<AppearancePaneView>() != nullptr; }));
        auto* screen = open.find<SettingsScreenView>();
        ASSERT_NE(screen, nullptr);
        // The header and the strip belong to the panel's frame, not to the page, so they are taken
        // from the root view. The test thereby checks the joint between frame and page, which
        // neither of them orders alone.
        PanelHeader& header = *open.controller->rootView().header();
        TabStrip& strip = open.controller->rootView().findChild<TabBar*>()->strip();
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        const std::vector<int> reached = tabOrderOf({
            [&](QWidget* focused) { return focused == header.switcher(); },
            [&](QWidget* focused) { return focused == header.collapse(); },
            [&](QWidget* focused) {
                return std::find(screen->sidebarItems().begin(), screen->sidebarItems().end(), focused) !=
                       screen->sidebarItems().end();
            },
            inPicker("Theme"),
            [&](QWidget* focused) { return focused == &strip; },
        });
        // First the fatal check for -1, then the comparison of neighbours. In the other order an
        // unreached stop would look like the earliest one.
        for (std::size_t which = 0; which < reached.size(); ++which)
            ASSERT_GE(reached[which], 0) << "stop " << which << " is never reached";
        for (std::size_t which = 1; which < reached.size(); ++which)
            EXPECT_LT(reached[which - 1], reached[which]) << "stop " << which - 1 << " before stop " << which;
    }
}

// The row appears after the form was built. Qt puts a newly made widget at the end of the window's
// focus chain, so without further care its button would be reached last, far from where it is
// drawn. The test asks for the place as seen.
TEST(KeyboardFocusX11Test, AProjectAddedByHandIsReachedWhereItsRowIsDrawn) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::deployments);
    ASSERT_TRUE(open.active());
    auto* form = open.find<VercelConnectFormView>();
    ASSERT_NE(form, nullptr);
    QLineEdit* project = form->projectField()->editor();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == project; }));
    ASSERT_TRUE(X11Session::type("my-app"));
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == form->addButton(); }));
    X11Session::pressKey(kSpace);
    // The row is looked up by the name typed, which is also how the form identifies it. It has to
    // exist before its button can be taken, and the pause after it leaves time for the order to be
    // brought up to date.
    ASSERT_TRUE(X11Session::waitUntil([&] { return form->manualRow("my-app") != nullptr; }));
    X11Session::settle(100);
    QWidget* remove = form->manualRow("my-app")->findChild<QPushButton*>();
    ASSERT_NE(remove, nullptr);
    // The row is drawn between the token and the field it was added with: Tab reaches its
    // "Remove" there, not after the form's buttons.
    const std::vector<int> reached = tabOrderOf({
        [&](QWidget* focused) { return focused == form->tokenField()->editor(); },
        [&](QWidget* focused) { return focused == remove; },
        [&](QWidget* focused) { return focused == project; },
        [&](QWidget* focused) { return focused == form->teamField()->editor(); },
    });
    for (std::size_t which = 0; which < reached.size(); ++which)
        ASSERT_GE(reached[which], 0) << "stop " << which << " is never reached";
    // Once round the panel from wherever Add left the keyboard: the order as seen from the token.
    const auto after = [&](std::size_t first, std::size_t second) {
        // Distances are taken forward from the token and wrapped at 100, which is more than the 80
        // presses of a lap, so they stay distinct. If the token is reached at press 20, Remove at
        // 21, the project at 22 and the team at 1, their distances are 0, 1, 2 and 81: the team
        // comes last although its press number is the lowest.
        return (reached[second] - reached[0] + 100) % 100 > (reached[first] - reached[0] + 100) % 100;
    };
    EXPECT_TRUE(after(0, 1)) << "the token before Remove";
    EXPECT_TRUE(after(1, 2)) << "Remove before the project field";
    EXPECT_TRUE(after(2, 3)) << "the project field before the team's";
}

// The name of what has the keyboard, for a failure's message.
std::string focusedName() {
    // The class name and the spoken name together identify a control in a message, for example
    // QPushButton "Cancel". The call is harmless with no focus, which is one of the failures it
    // has to report.
    const QWidget* focused = QApplication::focusWidget();
    return focused == nullptr ? std::string("nothing")
                              : std::string(focused->metaObject()->className()) + " \"" +
                                    focused->accessibleName().toStdString() + "\"";
}

// The pressed button disappears together with its toolbar, so the focus cannot stay. Qt would then
// pass it to the next widget in its chain, and that is the outcome the test rules out by asking
// for the card. The ring flag is checked as well, as the user is still working from the keyboard.
TEST(KeyboardFocusX11Test, AConnectionButtonLeavesTheKeyboardOnTheCardItShows) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // Each button hides the toolbar it sits in for the connect card: the keyboard goes to the
    // card's first control, never on to whatever follows the toolbar nor to nothing.
    struct Case {
        Section section;
        const char* pressed;
    };
    for (const Case& item : std::vector<Case>{{Section::deployments, "Connection\u2026"},
                                              {Section::deployments, "Disconnect"},
                                              {Section::github, "Connection\u2026"},
                                              {Section::github, "Disconnect"}}) {
        SCOPED_TRACE(std::string(item.section == Section::github ? "GitHub, " : "Deploys, ") + item.pressed);
        OpenPanel open(item.section);
        // The answers of the service are put in place before the page is examined, because the
        // toolbar with these buttons belongs to a connected page. The one deployment is dated a
        // minute before the harness's own clock, not the real one.
        if (item.section == Section::github)
            test::serveGitHub(open.harness);
        else
            test::serveVercel(open.harness, {{"a", "READY", "production", "main",
                                              unixSeconds(open.harness.scheduler.now()) - 60}});
        ASSERT_TRUE(open.active());
        // The two pages differ in how they keep the card. Deploys' accessor gives null while no
        // card is up, whereas GitHub's card exists and may be hidden. Folding both into "null
        // unless shown" lets the waits below treat them alike.
        const auto card = [&]() -> QWidget* {
            if (auto* view = open.find<DeploymentsView>())
                return view->connectCard();
            auto* view = open.find<GitHubPageView>();
            return view != nullptr && view->connectCard()->isVisible() ? view->connectCard() : nullptr;
        };
        // The card must be away before the press. On a page that had not yet connected it would
        // already be up, and the later wait for it would pass without the button having done
        // anything.
        ASSERT_TRUE(X11Session::waitUntil([&] { return card() == nullptr; }));
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) {
            auto* button = qobject_cast<QPushButton*>(focused);
            return button != nullptr &&
                   button->text() == ViewText::localized(QString::fromUtf8(item.pressed));
        }));
        X11Session::pressKey(kSpace);
        ASSERT_TRUE(X11Session::waitUntil([&] { return card() != nullptr; }));
        X11Session::settle(200);
        EXPECT_TRUE(focusIn(card())) << "the keyboard is on " << focusedName();
        EXPECT_TRUE(KeyboardRing::focusFromKeyboard());
    }
}

// Presses the button `button` gives from the keyboard: Tab until it has the keyboard, then Space.
bool pressFromKeyboard(const std::function<QWidget*()>& button) {
    // The function is asked for the button again at each Tab, so a button that gets replaced
    // during the walk is still found. The result says whether it was reached; with false no Space
    // is sent, which would otherwise press whatever has the focus.
    if (!OpenPanel::tabUntil([&](QWidget* focused) { return focused == button(); }))
        return false;
    X11Session::pressKey(kSpace);
    return true;
}

// The shown button under `root` titled `key` (translated), or null.
QPushButton* shownButton(const QWidget* root, const char* key) {
    // Accepting null lets a caller pass the result of a lookup directly while the view is still on
    // its way. The waits built on this function then simply go on polling.
    if (root == nullptr)
        return nullptr;
    // Hidden buttons are skipped because a view may hold the same title twice, such as a
    // Disconnect in the configuration and another in the form. The first visible match is
    // returned.
    for (QPushButton* button : root->findChildren<QPushButton*>())
        if (button->isVisible() && button->text() == ViewText::localized(QString::fromUtf8(key)))
            return button;
    return nullptr;
}

// Whether the keyboard is on the first control of `area`, as the keyboard brings it.
::testing::AssertionResult keyboardOnFirstOf(const QWidget* area) {
    // Returning an `AssertionResult` and not a plain bool lets each of the three conditions
    // explain itself in the failure. They are tried from the outside in: shown, focused, ringed,
    // so the message names the first thing that went wrong.
    if (area == nullptr || !area->isVisible())
        return ::testing::AssertionFailure() << "the part is not shown";
    if (QApplication::focusWidget() != FocusMemory::firstTabStopIn(area))
        return ::testing::AssertionFailure() << "the keyboard is on " << focusedName();
    // The focus can be right and still come without a ring, for instance when it was set in a way
    // that counts as the pointer's. Someone using keys would then not see where they are.
    if (!KeyboardRing::focusFromKeyboard())
        return ::testing::AssertionFailure() << "the keyboard came without its ring";
    return ::testing::AssertionSuccess();
}

// The view has two parts that take turns, the configuration and the form. Each button removes the
// part it is in, so the new focus must be found in the other. The presses are kept as a list
// because the form's own Disconnect is reached only by going through "Replace key…" first.
TEST(KeyboardFocusX11Test, AnIntegrationsConnectionButtonLeavesTheKeyboardOnWhatTakesItsPlace) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // Settings → Integrations with Linear connected. Each button takes its part away (the
    // configuration goes for the form, the form's Disconnect hides itself): the keyboard goes to
    // the first control of the form shown in its place, never to nothing. (Cancel on the form is a
    // row of the keyboard walk.)
    struct Case {
        const char* what;
        // The buttons pressed in turn; the last is the one looked at.
        std::vector<const char*> presses;
    };
    const std::vector<Case> cases{
        {"Disconnect", {"Disconnect"}},
        {"Replace key\u2026", {"Replace key\u2026"}},
        {"the form's Disconnect", {"Replace key\u2026", "Disconnect"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        OpenPanel open(Section::settings);
        // The project is marked as connected without a stored key, which is enough for the page to
        // show its configuration. Nothing has to be answered by a service for these cases.
        ASSERT_TRUE(open.model.updateProject(false, [](WorkspaceProject& project) {
            setConnected(project, IntegrationKind::linear, true, "");
        }));
        // The integration is set before the pane is asked for, because the pane opens on whatever
        // was shown last.
        open.model.facets().navigation.setLastIntegration(SettingsConnection::of(IntegrationKind::linear));
        open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::integrations);
        X11Session::settle(100);
        ASSERT_TRUE(open.active());
        const auto detail = [&] { return open.find<IntegrationDetailView>(); };
        ASSERT_TRUE(X11Session::waitUntil([&] { return detail() != nullptr && detail()->configuration(); }));
        // The button is awaited on every round, as the second press concerns a button that came
        // with the first. The pause after a press lets the two parts finish changing places before
        // the next lookup.
        for (std::size_t press = 0; press < item.presses.size(); ++press) {
            const char* key = item.presses[press];
            ASSERT_TRUE(X11Session::waitUntil([&] { return shownButton(detail(), key) != nullptr; })) << key;
            ASSERT_TRUE(pressFromKeyboard([&] { return shownButton(detail(), key); })) << key;
            X11Session::settle(200);
        }
        IntegrationDetailView* view = detail();
        ASSERT_NE(view, nullptr);
        // The form is expected after each of the three cases, so one region serves them all. For
        // "Replace key…" it is narrowed to the key field below, because there the focus skips the
        // fields that stand above it.
        QWidget* area = view->form();
        ASSERT_TRUE(X11Session::waitUntil([&] { return area != nullptr && area->isVisible(); }));
        // A key being replaced is typed into the key field (`AnIntegrationsFormTakesTheKeyboard…`).
        if (item.presses.back() == std::string_view("Replace key\u2026"))
            area = area->findChild<IntegrationConnectFormView*>()->keyField();
        EXPECT_TRUE(keyboardOnFirstOf(area));
    }
}

// Which field comes first depends on why the form was opened: to replace a key the key field, to
// edit the connection the form's first field. The table pairs the way of opening with the expected
// field for several integrations, since some of them have further fields above the key.
TEST(KeyboardFocusX11Test, AnIntegrationsFormTakesTheKeyboardWhereTheUserTypesFirst) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // "Replace key…" opens the form to take a key: a key pasted at once goes into the secret field,
    // never into the project or website field above it. "Connection…" on an integration's page
    // opens the form under it: the keyboard goes into its first field, not left on the header's
    // button (renamed "Done") while the form opens unheard. One panel for every case.
    using K = IntegrationKind;
    struct Case {
        const char* what;
        IntegrationKind kind;
        bool replaceKey;
        // Where the keyboard lands: the key field, else the form's first field.
        bool keyField;
    };
    const std::vector<Case> cases{
        {"Linear, Replace key\u2026", K::linear, true, true},
        {"GitLab, Replace key\u2026", K::gitlab, true, true},
        {"Sentry, Replace key\u2026", K::sentry, true, true},
        {"Supabase, Replace key\u2026", K::supabase, true, true},
        {"DataFast, Replace key\u2026", K::datafast, true, true},
        {"Stripe, Replace key\u2026", K::stripe, true, true},
        {"Stripe's page, Connection\u2026", K::stripe, false, false},
        {"Linear's page, Connection\u2026", K::linear, false, false},
    };
    // One panel for the whole table means that each case starts from what the previous one left.
    // The form is therefore closed at the end of the loop, and the title is checked before a
    // button is used.
    OpenPanel open(Section::settings);
    ASSERT_TRUE(open.model.updateProject(false, [&cases](WorkspaceProject& project) {
        for (const Case& item : cases)
            setConnected(project, item.kind, true, "");
    }));
    X11Session::settle(100);
    ASSERT_TRUE(open.active());
    const auto detail = [&] { return open.find<IntegrationDetailView>(); };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // The two ways lead to the same kind of view. Through Settings the page is left and
        // entered again so that it takes up the newly set integration; otherwise the integration's
        // own page is opened directly.
        if (item.replaceKey) {
            // The catalogue opens on the integration shown last.
            open.model.navigate(Section::focus);
            X11Session::settle(50);
            open.model.facets().navigation.setLastIntegration(SettingsConnection::of(item.kind));
            open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::integrations);
            open.model.navigate(Section::settings);
        } else {
            open.model.facets().navigation.navigate(ConnectedProvider::of(item.kind));
        }
        const char* opener = item.replaceKey ? "Replace key\u2026" : "Connection\u2026";
        // The title has to match before the button is trusted. The detail view of the previous
        // case may still be up and has a button of the same name, and pressing that one would test
        // the wrong integration.
        ASSERT_TRUE(X11Session::waitUntil([&] {
            return detail() != nullptr && detail()->shown().header.title == title(item.kind) &&
                   shownButton(detail(), opener) != nullptr;
        })) << opener;
        X11Session::settle(150);
        ASSERT_TRUE(pressFromKeyboard([&] { return shownButton(detail(), opener); })) << opener;
        IntegrationDetailView* view = detail();
        ASSERT_TRUE(
            X11Session::waitUntil([&] { return view->form() != nullptr && view->form()->isVisible(); }));
        auto* form = view->form()->findChild<IntegrationConnectFormView*>();
        ASSERT_NE(form, nullptr);
        // The expected control is worked out from the form that is really shown, after it opened.
        // Taking it earlier could give a control of a form that is then rebuilt.
        QWidget* expected = item.keyField ? form->keyField()->editor() : FocusMemory::firstTabStopIn(form);
        EXPECT_TRUE(X11Session::waitUntil([&] { return QApplication::focusWidget() == expected; }, 1000))
            << "the keyboard is on " << focusedName() << ", not " << test::describeFocus(expected);
        EXPECT_TRUE(KeyboardRing::focusFromKeyboard());
        EXPECT_TRUE(test::keyboardOnAControl(*open.controller));
        // Closed again for the next case, as the form's Esc closes it.
        X11Session::pressKey(kEscape);
        // Escape hides the form and leaves the view in place, so its visibility is what is
        // awaited. A form left open would make the next case find its focus already inside.
        ASSERT_TRUE(X11Session::waitUntil([&] { return !view->form()->isVisible(); }));
        X11Session::settle(100);
    }
}

// The focus is on a button while its whole surroundings are rebuilt by something the user did not
// do, a read that fails in the background. The new button has to take over both the focus and the
// ring.
TEST(KeyboardFocusX11Test, AnIntegrationsConfigurationMadeAnewKeepsTheKeyboardOnItsControl) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // A failed read turns the connection's status to "Needs attention", which makes the
    // configuration anew: the keyboard on its Disconnect stays on the new Disconnect.
    OpenPanel open(Section::settings);
    ASSERT_TRUE(open.model.updateProject(
        false, [](WorkspaceProject& project) { setConnected(project, IntegrationKind::linear, true, ""); }));
    open.model.facets().navigation.setLastIntegration(SettingsConnection::of(IntegrationKind::linear));
    open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::integrations);
    X11Session::settle(100);
    ASSERT_TRUE(open.active());
    const auto detail = [&] { return open.find<IntegrationDetailView>(); };
    ASSERT_TRUE(X11Session::waitUntil([&] { return detail() != nullptr && detail()->configuration(); }));
    X11Session::settle(200);
    // The button is found by its object name, which stays the same in every language and in each
    // new configuration. As a function it yields the current button, so the comparison at the end
    // is with the new one.
    const auto disconnect = [&]() -> QWidget* {
        QWidget* configuration = detail() != nullptr ? detail()->configuration() : nullptr;
        return configuration != nullptr ? configuration->findChild<QPushButton*>(QStringLiteral("disconnect"))
                                        : nullptr;
    };
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == disconnect(); }));
    // Kept to recognise the rebuild: the wait further down ends when the view gives another
    // configuration than this one. The old pointer is compared and not followed.
    QWidget* before = detail()->configuration();
    std::static_pointer_cast<test::FakeHttpSession>(open.harness.integrationSession)
        ->enqueue(HttpResponse{401, {}, "{}"});
    // The refusal has to be in the queue before this call, as the refresh takes the next queued
    // answer. A 401 is what turns the status and with it causes the rebuild.
    open.model.facets().provider(ConnectedProvider::of(IntegrationKind::linear)).refresh();
    ASSERT_TRUE(X11Session::waitUntil([&] { return detail()->configuration() != before; }));
    X11Session::settle(200);
    EXPECT_EQ(QApplication::focusWidget(), disconnect()) << "the keyboard is on " << focusedName();
    EXPECT_TRUE(KeyboardRing::focusFromKeyboard());
}

// The connection card swaps two parts in place, so the focus has to travel in both directions:
// Change and Disconnect lead into the form, Cancel leads back to the configuration. The last wait
// and check choose their region by that direction.
TEST(KeyboardFocusX11Test, AConnectionCardsButtonLeavesTheKeyboardOnWhatTakesItsPlace) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // The connection cards of Settings → Integrations (the GitHub and Deploys pages have a card and
    // toolbar of their own, above): the configuration and the connect form take each other's
    // place; the keyboard goes to the first control of the one shown, with its ring.
    enum class Pressed { change, disconnect, cancel };
    struct Case {
        const char* what;
        bool github;
        Pressed pressed;
    };
    const std::vector<Case> cases{
        {"GitHub, Change connection\u2026", true, Pressed::change},
        {"GitHub, Disconnect", true, Pressed::disconnect},
        {"GitHub, Cancel after Change connection\u2026", true, Pressed::cancel},
        {"Vercel, Change connection\u2026", false, Pressed::change},
        {"Vercel, Disconnect", false, Pressed::disconnect},
        {"Vercel, Cancel after Change connection\u2026", false, Pressed::cancel},
    };
    // Both services are set up with answers first, since the card shows its configuration only for
    // a connection that exists. The chosen service then decides which card the integrations pane
    // opens on.
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        OpenPanel open(Section::settings);
        if (item.github)
            test::serveGitHub(open.harness);
        else
            test::serveVercel(open.harness, {{"a", "READY", "production", "main",
                                              unixSeconds(open.harness.scheduler.now()) - 60}});
        open.model.facets().navigation.setLastIntegration(item.github ? SettingsConnection::github()
                                                                      : SettingsConnection::vercel());
        open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::integrations);
        X11Session::settle(100);
        ASSERT_TRUE(open.active());
        const auto card = [&] { return open.find<ConnectionCardView>(); };
        ASSERT_TRUE(
            X11Session::waitUntil([&] { return card() != nullptr && card()->configuration()->isVisible(); }));
        ConnectionCardView* view = card();
        // Cancel is inside the form and so needs Change pressed first. That first press is made
        // from the keyboard too, so the focus is already in the form when the search for Cancel
        // begins.
        if (item.pressed == Pressed::cancel) {
            ASSERT_TRUE(pressFromKeyboard([&] { return view->changeButton(); }));
            ASSERT_TRUE(X11Session::waitUntil([&] { return view->cancelButton()->isVisible(); }));
            X11Session::settle(100);
        }
        // The button is picked once and kept, which is fine because this card shows and hides its
        // parts and does not make them anew while the test runs on it.
        QPushButton* pressed = item.pressed == Pressed::change       ? view->changeButton()
                               : item.pressed == Pressed::disconnect ? view->disconnectButton()
                                                                     : view->cancelButton();
        ASSERT_TRUE(pressFromKeyboard([&] { return pressed; }));
        // The direction decides which part must become visible. Waiting for the wrong one would
        // succeed at once for Cancel, whose form is visible at the start.
        const bool toForm = item.pressed != Pressed::cancel;
        ASSERT_TRUE(X11Session::waitUntil([&] {
            return toForm ? view->form() != nullptr && view->form()->isVisible()
                          : view->configuration()->isVisible();
        }));
        X11Session::settle(200);
        EXPECT_TRUE(keyboardOnFirstOf(toForm ? view->form() : view->configuration()));
    }
}

// Whether `first` is drawn before `second` as the panel is read: above it, or beside it on its left.
bool drawnBefore(const QWidget* first, const QWidget* second) {
    // Both rectangles are in screen coordinates, so widgets with different parents can be
    // compared. `bottom()` is the last row inside the rectangle, hence the strict comparison: a
    // control with top 0 and height 20 has bottom 19, and one starting at 20 is below it. If the
    // rows overlap, the two count as side by side and the left edge decides.
    const QRect a(first->mapToGlobal(QPoint(0, 0)), first->size());
    const QRect b(second->mapToGlobal(QPoint(0, 0)), second->size());
    if (a.bottom() < b.top())
        return true;
    if (b.bottom() < a.top())
        return false;
    return a.left() < b.left();
}

// A walk over the whole panel is recorded as a list of widgets, and the part under test has to
// appear in it as one unbroken run, after the header, before the strip, and sorted as drawn. The
// cases differ in when the part was made: with the page, after a button, or once data arrived.
TEST(KeyboardFocusX11Test, APartMadeLaterIsReachedWhereItIsDrawn) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // Parts made when a page shows them (a connect card, a connect form, a configuration), with
    // the page or later when a button brings them: Tab reaches the header, then the part's
    // controls one after the other from top to bottom, then the tab bar.
    const auto vercel = [](OpenPanel& open) {
        test::serveVercel(open.harness, {{"a", "READY", "production", "main",
                                          unixSeconds(open.harness.scheduler.now()) - 60}});
    };
    // A token makes "Load projects" a stop too.
    const auto typeToken = [](OpenPanel& open) {
        // The assertions in these step functions end the function and not the test. The loop that
        // runs the steps looks for a fatal failure after each one, so a step that broke off is not
        // followed by the next.
        auto* form = open.find<VercelConnectFormView>();
        ASSERT_NE(form, nullptr);
        // The field is focused and emptied by the code because typing is only preparation here.
        // Clearing first matters when a token is already there, as the typed one would otherwise
        // be joined to it.
        form->tokenField()->editor()->setFocus(Qt::OtherFocusReason);
        form->tokenField()->editor()->clear();
        ASSERT_TRUE(X11Session::type("vcp_token123"));
        ASSERT_TRUE(X11Session::waitUntil([&] { return form->loadButton()->isEnabled(); }));
    };
    const auto deploysCard = [](OpenPanel& open) -> QWidget* {
        auto* view = open.find<DeploymentsView>();
        return view != nullptr ? view->connectCard() : nullptr;
    };
    const auto toolbarPress = [](const char* key) {
        // The page is looked for among both kinds, so one step works for Deploys and for GitHub.
        // The key is captured as a pointer and has to be a literal, like the ones in the table.
        return [key](OpenPanel& open) {
            QWidget* page = open.find<DeploymentsView>();
            if (page == nullptr)
                page = open.find<GitHubPageView>();
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(X11Session::waitUntil([&] { return shownButton(page, key) != nullptr; }));
            ASSERT_TRUE(pressFromKeyboard([&] { return shownButton(page, key); }));
            X11Session::settle(200);
        };
    };
    const auto integration = [](const SettingsConnection& pick) {
        // The pick is copied into the step, since the step runs long after the call that made it.
        return [pick](OpenPanel& open) {
            open.model.facets().navigation.setLastIntegration(pick);
            open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::integrations);
            X11Session::settle(200);
        };
    };
    // `steps` are run in order on a fresh panel and then `part` is asked for the widget to
    // examine. It is a function because the part often does not exist before the steps have run.
    struct Case {
        const char* what;
        Section section;
        std::vector<std::function<void(OpenPanel&)>> steps;
        std::function<QWidget*(OpenPanel&)> part;
    };
    const std::vector<Case> cases{
        {"Deploys, not connected", Section::deployments, {typeToken}, deploysCard},
        {"Deploys, after Connection\u2026",
         Section::deployments,
         {vercel, toolbarPress("Connection\u2026"), typeToken},
         deploysCard},
        {"Deploys, after Disconnect",
         Section::deployments,
         {vercel, toolbarPress("Disconnect"), typeToken},
         deploysCard},
        {"GitHub, after Disconnect",
         Section::github,
         {[](OpenPanel& open) { test::serveGitHub(open.harness); }, toolbarPress("Disconnect")},
         [](OpenPanel& open) -> QWidget* {
             auto* view = open.find<GitHubPageView>();
             return view != nullptr ? view->connectCard() : nullptr;
         }},
        {"Integrations, GitHub's form after Change connection\u2026",
         Section::settings,
         {[](OpenPanel& open) { test::serveGitHub(open.harness); }, integration(SettingsConnection::github()),
          [](OpenPanel& open) {
              ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<ConnectionCardView>() != nullptr; }));
              ConnectionCardView* card = open.find<ConnectionCardView>();
              ASSERT_TRUE(pressFromKeyboard([&] { return card->changeButton(); }));
              X11Session::settle(200);
          }},
         [](OpenPanel& open) -> QWidget* {
             auto* card = open.find<ConnectionCardView>();
             return card != nullptr ? card->form() : nullptr;
         }},
        {"Integrations, Linear's configuration",
         Section::settings,
         {[](OpenPanel& open) {
              ASSERT_TRUE(open.model.updateProject(false, [](WorkspaceProject& project) {
                  setConnected(project, IntegrationKind::linear, true, "");
              }));
          },
          integration(SettingsConnection::of(IntegrationKind::linear))},
         [](OpenPanel& open) -> QWidget* {
             auto* view = open.find<IntegrationDetailView>();
             return view != nullptr ? view->configuration() : nullptr;
         }},
        {"Issues, Linear's page and rows once connected",
         Section::issues,
         {[](OpenPanel& open) {
             // The answer is queued twice, so that two reads can be served: one to check the key
             // and one to fill the page. With too few answers the rows would not appear and the
             // case would wait in vain.
             auto session = std::static_pointer_cast<test::FakeHttpSession>(open.harness.integrationSession);
             for (int read = 0; read < 2; ++read)
                 session->enqueue(200, {},
                                  test::readFile(test::projectFixture("linear/assigned_issues_page2.json")));
             open.model.integrations().connect(IntegrationKind::linear, "lin_api_abcdefghijklmnopqrstuvwxyz",
                                               "");
         }},
         [](OpenPanel& open) -> QWidget* {
             // The page with its rows: made when the connection came, the rows when the data did.
             auto* view = open.find<IntegrationDetailView>();
             // The view counts as ready once it has a section, which comes with the data. Before
             // that it is visible but has no rows, and the walk would not test what was made late.
             return view != nullptr && view->section() != nullptr ? view : nullptr;
         }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        OpenPanel open(item.section);
        ASSERT_TRUE(open.active());
        for (const auto& step : item.steps) {
            step(open);
            // Asking for the test's fatal state ends the whole test here, the remaining cases
            // included. That differs from the large walk below, which looks only at what its
            // current row added.
            if (::testing::Test::HasFatalFailure())
                return;
        }
        ASSERT_TRUE(X11Session::waitUntil([&] {
            QWidget* part = item.part(open);
            return part != nullptr && part->isVisible();
        }));
        X11Session::settle(200);
        QWidget* part = item.part(open);
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();

        PanelHeader& header = *open.controller->rootView().header();
        TabStrip& strip = open.controller->rootView().findChild<TabBar*>()->strip();
        // Once round the panel.
        std::vector<QWidget*> reached;
        // The walk ends when the first control comes round again, so each control of a clean lap
        // is listed once. The limit of 80 covers a lap that never closes because Tab gets caught
        // somewhere.
        for (int press = 0; press < 80; ++press) {
            X11Session::pressKey(kTab);
            QWidget* focused = QApplication::focusWidget();
            if (focused == nullptr || (!reached.empty() && focused == reached.front()))
                break;
            reached.push_back(focused);
        }
        const auto inPart = [&](const QWidget* focused) { return part->isAncestorOf(focused); };
        // The first and the last position of the part in the walk are found as a half-open range,
        // `first` inclusive and `end` exclusive. Searching once more from `end` must find nothing,
        // otherwise the part was left and entered again.
        const auto first = std::find_if(reached.begin(), reached.end(), inPart);
        ASSERT_NE(first, reached.end()) << "Tab never reaches the part";
        const auto end = std::find_if_not(first, reached.end(), inPart);
        EXPECT_EQ(std::find_if(end, reached.end(), inPart), reached.end()) << "the part's stops are apart";
        // A widget that was not reached gives the length of the list. With the walk [switcher,
        // pin, collapse, a, b, c, strip] the part begins at 3 and ends at 6, the switcher is at 0
        // and the strip at 6, so 0 < 3 and 6 >= 6 hold.
        const auto at = [&](const QWidget* widget) {
            return std::find(reached.begin(), reached.end(), widget) - reached.begin();
        };
        const auto firstAt = first - reached.begin();
        const auto endAt = end - reached.begin();
        EXPECT_LT(at(header.switcher()), firstAt) << "the header before the part";
        EXPECT_GE(at(&strip), endAt) << "the tab bar after the part";
        // Needed beside the line above: an unreached strip gets the length of the list, which also
        // satisfies "not before the end of the part". An unreached switcher needs no such check,
        // since that same number fails to be smaller than the part's start.
        EXPECT_LT(at(&strip), static_cast<std::ptrdiff_t>(reached.size())) << "the tab bar is reached";
        // At least two controls have to be in the run. With a single one the loop below would
        // compare nothing and the case would pass without having tested an order.
        EXPECT_GE(endAt - firstAt, 2) << "the part has its controls";
        // Neighbours in the walk are compared in pairs, starting from the second. It asks that the
        // later one is not drawn before the earlier one, so two controls at the very same place
        // are accepted.
        for (auto it = first + 1; it < end; ++it)
            EXPECT_FALSE(drawnBefore(*it, *(it - 1)))
                << (*it)->metaObject()->className() << " \"" << (*it)->accessibleName().toStdString()
                << "\" is drawn before " << (*(it - 1))->metaObject()->className() << " \""
                << (*(it - 1))->accessibleName().toStdString() << "\"";
    }
}

// Disabling a focused button makes Qt move the focus on. The form has to choose the place itself,
// and the token field is the one that stays usable whether the list arrives or fails. Both
// outcomes are tried for both services.
TEST(KeyboardFocusX11Test, LoadingTheListKeepsTheKeyboardInTheForm) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // "Load repositories" and "Load projects" are disabled while the list loads: the keyboard
    // waits in the token's field, and stays in the form once the list (or its failure) shows.
    struct Case {
        const char* what;
        Section section;
        bool answered;
    };
    const std::vector<Case> cases{
        {"GitHub, a list", Section::github, true},
        {"GitHub, a failure", Section::github, false},
        {"Vercel, a list", Section::deployments, true},
        {"Vercel, a failure", Section::deployments, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        OpenPanel open(item.section);
        ASSERT_TRUE(open.active());
        const bool github = item.section == Section::github;
        // The two forms are unrelated types, so one side is cast to `QWidget*` to give the
        // conditional a common type. From here on the form is needed only as a region.
        QWidget* form = github ? static_cast<QWidget*>(open.find<GitHubConnectFormView>())
                               : open.find<VercelConnectFormView>();
        ASSERT_NE(form, nullptr);
        ValidatedField* token = github ? open.find<GitHubConnectFormView>()->tokenField()
                                       : open.find<VercelConnectFormView>()->tokenField();
        QPushButton* load = github ? open.find<GitHubConnectFormView>()->loadButton()
                                   : open.find<VercelConnectFormView>()->loadButton();
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == token->editor(); }));
        ASSERT_TRUE(X11Session::type(github ? "github_pat_11ABCDEFG0123456789_abcdef" : "vcp_token123"));
        ASSERT_TRUE(X11Session::waitUntil([&] { return load->isEnabled(); }));
        // One status serves all answers of a case: 200 with a body that lists something, or 401
        // with an empty object. The failure is thus a refused token and not a broken reply.
        const int status = item.answered ? 200 : 401;
        // The answers are tied to the exact address, query included. A change in the page size or
        // the sorting of the request makes them unmatched, and this test then fails although the
        // focus is right.
        if (github) {
            const std::string rows = test::readFile(test::providerExamples("github") / "user-repos.json");
            open.harness.githubSession->enqueueFor(
                "https://api.github.com/user/repos?per_page=100&sort=pushed&page=1",
                HttpResponse{status, {}, item.answered ? rows : "{}"});
        } else {
            open.harness.vercelSession->enqueueFor(
                "https://api.vercel.com/v9/projects?limit=100",
                HttpResponse{
                    status, {}, item.answered ? R"({"projects":[{"id":"prj_web","name":"web"}]})" : "{}"});
            open.harness.vercelSession->enqueueFor("https://api.vercel.com/v2/teams?limit=20",
                                                   HttpResponse{status, {}, R"({"teams":[]})"});
        }
        // The press comes after the answers are queued. The pause that follows gives the load time
        // to begin, as the button is still enabled at the moment of the press and the wait for it
        // to be enabled could end too early.
        ASSERT_TRUE(pressFromKeyboard([&] { return load; }));
        X11Session::settle(300);
        ASSERT_TRUE(X11Session::waitUntil([&] { return load->isEnabled(); }));
        X11Session::settle(100);
        EXPECT_EQ(QApplication::focusWidget(), token->editor()) << "the keyboard is on " << focusedName();
        // Tab goes on from the token, through the form.
        X11Session::pressKey(kTab);
        // Staying on the token is not enough if the chain was broken by the button that got
        // disabled. One more Tab has to lead on within the form.
        EXPECT_TRUE(focusIn(form)) << "the keyboard is on " << focusedName();
    }
}

// Whether the keyboard's ring shows anywhere in `root`: a ring over a control, or a control that
// draws its own while it has the keyboard (seen by how it looks without the focus).
bool ringShows(const QWidget* root) {
    // The ring is a plain widget to Qt's casts.
    for (const QWidget* child : root->findChildren<QWidget*>())
        if (dynamic_cast<const KeyboardRing*>(child) != nullptr && child->isVisible())
            return true;
    // The second half concerns the few controls that paint the ring themselves and have no
    // `KeyboardRing` over them. Being focused is not yet a sign of a ring for these; the look has
    // to be compared.
    QWidget* focused = QApplication::focusWidget();
    const bool drawsItsOwn = qobject_cast<const TabStrip*>(focused) != nullptr ||
                             qobject_cast<const IconButton*>(focused) != nullptr ||
                             qobject_cast<const ProjectSwitcher*>(focused) != nullptr;
    if (focused == nullptr || !root->isAncestorOf(focused) || !drawsItsOwn)
        return false;
    // The control is drawn with the focus, then without it, and given the focus back. The call
    // therefore moves the focus for a moment, so it should not run while focus events are being
    // counted. If both pictures are the same, nothing marks the keyboard.
    const QImage withFocus = looks(focused);
    focused->clearFocus();
    const QImage without = looks(focused);
    focused->setFocus(Qt::OtherFocusReason);
    return withFocus != without;
}

// The centre of `widget` on the screen.
QPoint centreOf(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

// The counterpart of the other tests: with the pointer or a shortcut a ring would be noise. Three
// ways of getting the focus without walking to it are tried, each on a panel of its own, and after
// each the whole root view is searched for a ring.
TEST(KeyboardFocusX11Test, NoRingWhereTheKeyboardWasNotUsedToMove) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // The panel made active gives its first control the focus; a click, an Escape that gives the
    // focus back to a control clicked before, or a shortcut that chooses a tab moves no ring there.
    {
        SCOPED_TRACE("Enable… clicked");
        OpenPanel open(Section::settings);
        open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::notifications);
        X11Session::settle(100);
        ASSERT_TRUE(open.active());
        ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<NotificationsPaneView>() != nullptr; }));
        QPushButton* enable = open.find<NotificationsPaneView>()->enableButton();
        ASSERT_TRUE(enable->isVisible());
        // A real pointer click through the X server is needed. Calling `click()` on the button
        // would press it without the focus change that comes with a mouse press.
        X11Session::click(centreOf(enable));
        X11Session::settle(300);
        EXPECT_FALSE(ringShows(&open.controller->rootView())) << focusedName();
    }
    {
        SCOPED_TRACE("Escape on a sheet opened with a click");
        OpenPanel open(Section::settings);
        open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::data);
        X11Session::settle(100);
        ASSERT_TRUE(open.active());
        ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<DataPaneView>() != nullptr; }));
        QPushButton* erase = open.find<DataPaneView>()->eraseButton();
        // Opening with the pointer and closing with a key mixes both devices. The focus goes back
        // to the button that opened the sheet, yet that button was reached by a click, so the key
        // that closed the sheet must not bring up a ring.
        X11Session::click(centreOf(erase));
        ConfirmationSheet* sheet = open.find<SettingsScreenView>()->confirmationSheet();
        ASSERT_TRUE(X11Session::waitUntil([&] { return sheet->isVisible(); }));
        X11Session::pressKey(kEscape);
        ASSERT_TRUE(X11Session::waitUntil([&] { return !sheet->isVisible(); }));
        X11Session::settle(100);
        EXPECT_FALSE(ringShows(&open.controller->rootView())) << focusedName();
    }
    {
        SCOPED_TRACE("Ctrl+4 on the overview");
        OpenPanel open(Section::overview);
        ASSERT_TRUE(open.active());
        // Ctrl with a digit is typed on the keyboard but names its target directly. The focus was
        // given by opening the panel and not by a walk, so choosing a page this way has to stay
        // without a ring.
        X11Session::pressKey('4', {kControl});
        X11Session::settle(300);
        EXPECT_FALSE(ringShows(&open.controller->rootView())) << focusedName();
    }
}

// Leaving a text editor backwards is the harder direction, because the formatting bar above the
// text belongs to the same frame. The frame and not the editor is therefore the region that has to
// be left.
TEST(KeyboardFocusX11Test, ShiftTabLeavesTheNoteEditor) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    OpenPanel open(Section::notes);
    ASSERT_TRUE(open.active());
    auto* page = open.find<NotesPage>();
    ASSERT_NE(page, nullptr);
    NoteEditorFrame& frame = *page->view().editorFrame();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == &frame.editor(); }));
    // Back through the formatting bar's one stop, then out of the editor altogether.
    bool left = false;
    // The bar should take one press and the way out another, so four presses leave some room. If
    // the bar's twelve buttons were separate stops, the limit would be used up inside it.
    for (int press = 0; press < 4 && !left; ++press) {
        X11Session::pressKey(kTab, {kShift});
        left = !frame.isAncestorOf(QApplication::focusWidget());
    }
    EXPECT_TRUE(left) << "Shift+Tab stays on " << QApplication::focusWidget()->metaObject()->className();
}

// ---- the keyboard walk: (where, action) → the control that must hold the keyboard ----

// Every control that takes the keyboard while a row's action runs, to check afterwards that none
// was deleted or hidden (a rebuild that passes the keyboard through the controls on their way out
// is heard as a flurry of names before the right one).
class FocusTrail : public QObject {
public:
    // The application's own signal is used, so a change of focus is noticed whoever caused it,
    // also between two polls of a test. The trail is the context of the connection, which ends
    // with the object; a trail made on the stack before an action records exactly that action.
    FocusTrail() {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now != nullptr)
                m_taken.push_back({QPointer<QWidget>(now), now, describe(now), now->isVisible()});
        });
    }
    // The controls that took the keyboard and are gone or hidden now, or were hidden when they took
    // it; but `waited`, where the keyboard waited while the work ran, which the outcome may take away.
    std::vector<std::string> lost(const QWidget* waited = nullptr) const {
        // A control is reported if it is gone, hidden now, or was hidden when it got the focus.
        // The exception is `waited`: it may vanish later, but it still has to have been visible
        // when the focus came to it. So a waiting place that was shown and then removed passes,
        // and one that was hidden from the start does not.
        std::vector<std::string> found;
        for (const Taken& taken : m_taken)
            if ((taken.widget.isNull() || !taken.widget->isVisible() || !taken.shown) &&
                (taken.address != waited || !taken.shown))
                found.push_back(taken.name);
        return found;
    }

    static std::string describe(const QWidget* widget) { return test::describeFocus(widget); }

private:
    struct Taken {
        // The guarded pointer becomes null when the control is deleted, which is one of the things
        // looked for. The plain address beside it is kept for comparing with `waited` and is not
        // followed.
        QPointer<QWidget> widget;
        // Still told apart from others once it is deleted.
        const QWidget* address;
        // Written down at the moment the focus arrives. Afterwards the control may be deleted, and
        // its name could no longer be asked for the message.
        std::string name;
        bool shown;
    };
    // In the order the focus moved, with a control listed again for each visit. The message then
    // reads as the path the keyboard took.
    std::vector<Taken> m_taken;
};

// The first control of the shown page.
QWidget* firstOfPage(OpenPanel& open) {
    // Asked anew at each call, so it can be used both for the start of a row and for its expected
    // end. After a change of page the same function names a control of the new page.
    return FocusMemory::firstTabStopIn(open.controller->rootView().content());
}

TabStrip& tabStrip(OpenPanel& open) {
    return open.controller->rootView().findChildren<TabBar*>().front()->strip();
}

// The strip of the navigation style shown: the tab bar's or the sidebar's.
TabStrip& shownStrip(OpenPanel& open) {
    // Both strips may exist at once, one of them hidden, so visibility decides. With neither
    // visible the tab bar's is returned, which keeps the reference valid during a change of
    // layout; callers that need a certain style wait for it.
    for (TabStrip* strip : open.controller->rootView().findChildren<TabStrip*>())
        if (strip->isVisible())
            return *strip;
    return tabStrip(open);
}

// The scroll area showing the settings pane, and how far it is scrolled.
int paneScroll(OpenPanel& open) {
    // -1 means that no settings page or no scroll area is there. A row compares the value before
    // and after its action, so two such answers count as "not scrolled".
    auto* screen = open.find<SettingsScreenView>();
    const QScrollArea* area = screen != nullptr ? screen->findChild<QScrollArea*>() : nullptr;
    return area != nullptr ? area->verticalScrollBar()->value() : -1;
}

// Whether the whole of `widget` shows: no scroll area above it has it out of view, nor clips it.
::testing::AssertionResult shownWhole(const QWidget* widget) {
    // `visibleRegion()` takes the clipping by the widget's parents into account, which
    // `isVisible()` does not. A button of 120 by 30 with its lower ten rows scrolled out gives a
    // seen area of 120 by 20 and fails, although Qt calls it visible.
    if (widget == nullptr || !widget->isVisible())
        return ::testing::AssertionFailure() << "it is not shown";
    const QRect seen = widget->visibleRegion().boundingRect();
    if (seen != widget->rect())
        return ::testing::AssertionFailure() << "only " << seen.width() << "×" << seen.height() << " of "
                                             << widget->width() << "×" << widget->height() << " shows";
    return ::testing::AssertionSuccess();
}

// The shown control under `root` the keyboard reads as `name`, or null.
QWidget* namedIn(const QWidget* root, const QString& name) {
    // The first visible match wins, so a name has to be unique among the shown widgets to be of
    // use. Hidden pages that carry the same name do not disturb.
    if (root == nullptr)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->isVisible() && widget->accessibleName() == name)
            return widget;
    return nullptr;
}

// The first control of the setup's step.
QWidget* firstOfStep(OpenPanel& open) {
    // Limited to the step's own page, so the rail and the footer of the setup are left out. It
    // gives null while the setup is being rebuilt, and a caller can wait on that.
    SetupView* setup = open.find<SetupView>();
    return setup != nullptr && setup->page() != nullptr ? FocusMemory::firstTabStopIn(setup->page())
                                                        : nullptr;
}

// The setup's step counter, "n/9".
std::string setupCounter(OpenPanel& open) {
    // The substitute text can never equal a counter such as "2/9". A comparison then fails with a
    // message that says the setup is gone, where following a null pointer would end the whole run.
    SetupView* setup = open.find<SetupView>();
    return setup != nullptr ? setup->counterText().toStdString() : std::string("(no setup)");
}

// The next Tab stop after `from` in the window's Tab order.
// The first control Tab reaches in the open panel that `kind` accepts.
QWidget* firstReached(OpenPanel& open, const std::function<bool(QWidget*)>& kind) {
    // Qt's focus chain is a ring through all widgets of the window, so the walk starts behind the
    // window and ends when it comes back to it. Many members cannot take Tab; policy, visibility
    // and being enabled are tested before `kind` is asked, which makes the answer the control a
    // user would really reach first.
    QWidget* window = &open.controller->panel();
    for (QWidget* at = window->nextInFocusChain(); at != window; at = at->nextInFocusChain())
        if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isVisible() && at->isEnabled() && kind(at))
            return at;
    return nullptr;
}

// Another window takes the keyboard, then the panel, pinned so it stays open, is made active again.
void leaveTheWindowAndComeBack(OpenPanel& open) {
    // Without the pin, the panel could close as soon as it loses the keyboard, and the row would
    // then test reopening instead of coming back.
    open.model.setIsPinned(true);
    X11Session::settle(60);
    {
        // The other window lives in this block. It is destroyed after the panel has become active
        // again, so its closing does not decide which window gets the keyboard.
        QWidget other;
        other.setGeometry(200, 600, 300, 200);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(X11Session::waitUntil([&] { return other.isActiveWindow(); }));
        X11Session::settle(60);
        open.controller->panel().activateWindow();
        // Activation is granted by the window manager or the server, so it has to be waited for.
        // Without the wait the checks could run while no window of the application is active and
        // find no focus at all.
        ASSERT_TRUE(X11Session::waitUntil([&] { return open.controller->panel().isActiveWindow(); }));
    }
    X11Session::settle(60);
}

QWidget* nextStopAfter(QWidget* from) {
    // The same walk round the chain as in `firstReached`, but it starts behind a given control. If
    // nothing else can take the focus the walk comes back to `from` and gives null, so the control
    // is not named as its own successor.
    for (QWidget* at = from->nextInFocusChain(); at != from; at = at->nextInFocusChain())
        if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isVisible() && at->isEnabled())
            return at;
    return nullptr;
}

// How many results the running test has recorded.
int resultsSoFar() {
    // The count includes passed and failed parts. It serves as a mark: taken before a step, it
    // tells `fatalSince` where the results of that step begin.
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

// Whether a fatal failure is among the results recorded after the first `results`.
bool fatalSince(int results) {
    // gtest's own `HasFatalFailure()` covers the whole test, so one failed row would make all the
    // later ones look failed. Looking from a mark on keeps the rows apart: with 7 results recorded
    // before a step and 9 after it, the parts 7 and 8 are examined.
    const ::testing::TestResult* recorded = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int at = results; at < recorded->total_part_count(); ++at)
        if (recorded->GetTestPartResult(at).fatally_failed())
            return true;
    return false;
}

// ---- the Tab walks: every page, settings pane and setup step, in and out again both ways ----

// Presses Tab (Shift+Tab when `back`) and waits only until the keyboard moves, then for what
// follows the move (a scroll to it) to be drawn. The keyboard that does not move costs half a
// second, which only a part with one control sees.
QWidget* tabOnce(bool back) {
    // The key codes depend on the server's keyboard layout and are looked up once for the process.
    // The walks press Tab many times, so the saving counts.
    static const xcb_keycode_t tab = X11Session::keycodeOf(kTab);
    static const xcb_keycode_t shift = X11Session::keycodeOf(kShift);
    xcb_connection_t* conn = X11Session::connection();
    // Remembered to notice the move. It is compared and not followed, so it does no harm if the
    // control is deleted by the key.
    const QWidget* before = QApplication::focusWidget();
    if (back)
        xcb_test_fake_input(conn, XCB_KEY_PRESS, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Press and release are sent as separate events, with Shift held round both when going back.
    // Releasing Shift last is essential, otherwise the server would see a plain Tab; leaving it
    // held would turn every later key into a shifted one.
    xcb_test_fake_input(conn, XCB_KEY_PRESS, tab, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(conn, XCB_KEY_RELEASE, tab, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    if (back)
        xcb_test_fake_input(conn, XCB_KEY_RELEASE, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // The events sit in the connection's buffer until it is flushed. Without this the wait below
    // would watch for a move that nobody has asked the server for.
    xcb_flush(conn);
    // The wait ends as soon as the focus is elsewhere, which makes a walk much faster than a fixed
    // pause. Its result is not used: a focus that stays is a valid answer, and the caller gets the
    // same widget back.
    X11Session::waitUntil([&] { return QApplication::focusWidget() != before; }, 500);
    X11Session::settle(10);
    return QApplication::focusWidget();
}

// Whether `widget` lies in `region` (or is it).
bool within(const QWidget* region, const QWidget* widget) {
    // Like `focusIn`, but for a widget that is passed in, so that a result of `tabOnce` can be
    // judged even if the focus has moved on since.
    return widget != nullptr && region != nullptr && (widget == region || region->isAncestorOf(widget));
}

// The last control in `region` Tab reaches: shown and enabled, whatever hidden ones its order
// keeps after it.
QWidget* lastShownStopIn(const QWidget* region) {
    // The chain is walked to its end and the last match is kept, so the answer is null when the
    // region has no usable stop. The region itself is not counted, as `isAncestorOf` is false for
    // it.
    QWidget* window = region->window();
    QWidget* last = nullptr;
    for (QWidget* at = window->nextInFocusChain(); at != window; at = at->nextInFocusChain())
        if (region->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) != 0 && at->isVisible() &&
            at->isEnabled())
            last = at;
    return last;
}

// One walk through `region`: forward, Tab in from the control before it (the navigation, the
// header) and on until the keyboard leaves it; back, Shift+Tab in from the control after it (the
// tab strip, the setup's footer) and on until it leaves. The four rules after every press; the
// look of a control with the keyboard is compared with its look once the next press took it away.
void tabThrough(test::KeyboardRules& rules, const std::string& part, QWidget* region, bool back,
                const std::string& appearance) {
    // The text names the part, the direction and the look. It heads each report from this walk,
    // which matters because the same part is walked twice.
    const std::string where =
        part + (back ? ", Shift+Tab from the control after it" : ", Tab from the control before it") + ", " +
        appearance;
    // The part's order as a key pressed in it would have it: a look changed just before made its
    // controls anew, and their reading order follows on the next pass or the next Tab.
    ReadingOrder::settle(region);
    // The edge is the control at which the walk will enter: the first one going forward, the last
    // one going back. It is needed to find the neighbour outside, since the function is not told
    // what lies next to the region.
    QWidget* edge = back ? lastShownStopIn(region) : FocusMemory::firstTabStopIn(region);
    // A part with nothing to press (the setup's welcome) has no walk.
    if (edge == nullptr)
        return;
    // The focus is set on the edge and then taken one step out against the direction of the walk,
    // so the first press of the loop enters the part as a user would. With H before and T after
    // the stops a, b, c, going forward visits H, a, b, c, T, and going back visits T, c, b, a, H.
    edge->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    X11Session::settle(20);
    tabOnce(!back);
    // A part that does not let the focus out, such as an area Tab circles in, would otherwise run
    // to the limit. Meeting a control for the second time ends the walk.
    std::set<const QWidget*> visited;
    // Guarded, since moving the focus may delete the control just left. The checks that look back
    // at it first ask whether it still exists.
    QPointer<QWidget> previous;
    test::KeyboardLook previousLook;
    // A control out of view draws nothing either way; rule 3 tells of it.
    bool previousShown = false;
    for (int press = 1; press <= 120; ++press) {
        QWidget* now = tabOnce(back);
        const std::string at = " (press " + std::to_string(press) + ")";
        // The look of a control with the focus was stored when it was reached; now that the focus
        // is elsewhere it is drawn again. If the two do not differ, the user could not have seen
        // the keyboard there. It runs before the test for leaving the region, so the last control
        // of the part is judged as well.
        if (previous && previousShown && previous != now && previous->isVisible() &&
            !test::differ(previousLook, test::lookOf(previous)))
            rules.report(where, "seen", previous, "draws the same with the keyboard as without it" + at);
        // Losing the focus altogether is reported and ends the walk, since another Tab would start
        // from the window's beginning and say nothing about this part.
        if (now == nullptr) {
            rules.report(where, "handed", nullptr, "holds the keyboard" + at);
            return;
        }
        if (!within(region, now))
            return;
        // `insert` tells whether the control was new. A repeated one has been checked already, and
        // going on would only repeat its reports.
        if (!visited.insert(now).second)
            return;
        // Records the kind of control seen in this appearance. The end of the keyboard walk uses
        // the records to make sure that no kind went untested.
        rules.reached(appearance, now);
        // The answer is kept for the next press. A control scrolled out of view looks the same
        // with and without the focus, so comparing its pictures would report a second fault for
        // the same cause.
        previousShown = rules.checkInView(where, now);
        // Compares the two controls as drawn, with the direction given so that going back expects
        // the reverse. The first control of a walk has no predecessor and is skipped.
        if (previous)
            rules.checkReadingOrder(where, previous, now, back);
        previous = now;
        previousLook = test::lookOf(now);
    }
    // Reached after 120 presses on different controls of the part without an end. A part that is
    // really longer would have to raise the limit.
    ADD_FAILURE() << "[" << where << "] the keyboard never leaves the part";
}

// Every page, settings pane and setup step walked with Tab in the light appearance and with
// Shift+Tab in the dark one, so each control is looked at in both. At the compact size only: the
// panes scroll most there, so a control out of view shows there first, and neither the rings nor
// the Tab order change with the size.
void walkEveryPart(test::KeyboardRules& rules) {
    // The size is set before the panels are made and put back when the object goes out of scope,
    // so later tests find the usual one.
    const test::ScopedPanelSize metrics(PanelSize::compact);
    const auto inBoth =
        [&rules](OpenPanel& open,
                 const std::vector<std::pair<std::string, std::function<QWidget*()>>>& parts) {
            // Each appearance goes over the whole list of parts before the other begins, so the
            // look changes twice and not once for each part. The `show` functions are called in
            // both passes, because a change of look makes the pages anew and earlier pointers no
            // longer count.
            for (const char* appearance : {"light", "dark"}) {
                open.model.facets().settings.setAppearance(appearance);
                X11Session::settle(100);
                for (const auto& [part, show] : parts) {
                    QWidget* region = show();
                    if (region == nullptr) {
                        // A part that cannot be shown is reported and passed over. The remaining
                        // parts are independent of it and still get their walk.
                        ADD_FAILURE() << "[" << part << "] does not show";
                        continue;
                    }
                    // The direction follows from the appearance: light goes forward and dark goes
                    // back. Walking both directions in both looks would take twice as long and add
                    // little, as the order does not depend on the colours.
                    tabThrough(rules, part, region, std::string(appearance) == "dark", appearance);
                }
            }
        };
    {
        OpenPanel open(Section::overview, OpenPanel::Setup::done, 0, PanelSize::compact);
        ASSERT_TRUE(open.active());
        // The pages are filled before the walks so that they hold the controls of real use:
        // answers for GitHub, two saved notes and a project added by hand. Empty pages would leave
        // list entries and row buttons out.
        test::serveGitHub(open.harness);
        ASSERT_TRUE(open.model.addSnippet("Deploy steps"));
        ASSERT_TRUE(open.model.addSnippet("Release checklist"));
        // A project watched by hand in Deploys' form, for its row's "×".
        open.model.navigate(Section::deployments);
        ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<VercelConnectFormView>() != nullptr; }));
        VercelConnectFormView* form = open.find<VercelConnectFormView>();
        form->projectField()->editor()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(X11Session::type("prj_manual"));
        ASSERT_TRUE(X11Session::waitUntil([&] { return form->addButton()->isEnabled(); }));
        form->addButton()->click();
        ASSERT_TRUE(X11Session::waitUntil([&] { return form->manualRow("prj_manual") != nullptr; }));
        ContentArea* content = open.controller->rootView().content();
        std::vector<std::pair<std::string, std::function<QWidget*()>>> parts;
        for (const Section section : kAllSections) {
            // Settings is left out of the list of pages because its panes are walked one by one
            // below. As a page it would show just one of them.
            if (section == Section::settings)
                continue;
            // The section is copied into the function and the panel is taken by reference. The
            // functions are run by `inBoth` inside the same block, while the panel still exists.
            parts.emplace_back(std::string("the page ") + std::string(rawValue(section)),
                               [&open, content, section]() -> QWidget* {
                                   open.model.navigate(section);
                                   X11Session::waitUntil(
                                       [&] { return FocusMemory::firstTabStopIn(content) != nullptr; }, 1000);
                                   X11Session::settle(60);
                                   return content;
                               });
        }
        // The panes are spelled out with their titles for the messages. A new pane has to be added
        // here by hand, otherwise it is not walked and nothing points that out.
        const std::vector<std::pair<SettingsPane, const char*>> panes{
            {SettingsPane::projects, "Projects"},           {SettingsPane::integrations, "Integrations"},
            {SettingsPane::appearance, "Appearance"},       {SettingsPane::layout, "Layout"},
            {SettingsPane::sections, "Sections"},           {SettingsPane::behavior, "Behaviour"},
            {SettingsPane::notifications, "Notifications"}, {SettingsPane::data, "Data"}};
        for (const auto& [pane, title] : panes) {
            // The pane is given a name of its own in the capture, since a name from a structured
            // binding cannot be captured directly in C++17. The copy is also what keeps each
            // function on its own pane after the loop has moved on.
            parts.emplace_back(std::string("Settings → ") + title, [&open, pane = pane]() -> QWidget* {
                open.model.navigate(Section::settings);
                open.model.facets().navigation.setSettingsPaneRequest(pane);
                // The result of the wait is not looked at. If nothing to focus turns up within a
                // second, the pane is still handed on, and `tabThrough` returns at once for a part
                // without a stop.
                X11Session::waitUntil(
                    [&] {
                        auto* screen = open.find<SettingsScreenView>();
                        return screen != nullptr && screen->paneContent() != nullptr &&
                               FocusMemory::firstTabStopIn(screen->paneContent()) != nullptr;
                    },
                    1000);
                X11Session::settle(60);
                auto* screen = open.find<SettingsScreenView>();
                return screen != nullptr ? screen->paneContent() : nullptr;
            });
        }
        inBoth(open, parts);
    }
    for (const SetupStep step : kAllSetupSteps) {
        OpenPanel open(Section::overview, OpenPanel::Setup::shown, static_cast<int>(step),
                       PanelSize::compact);
        ASSERT_TRUE(open.active());
        // The steps are numbered from zero in the code and from one on screen, so the first is
        // named "1/9" in the messages, the same as in the setup's counter.
        const std::string part = "the setup's step " + std::to_string(static_cast<int>(step) + 1) + "/9";
        inBoth(open, {{part, [&open]() -> QWidget* {
                           X11Session::waitUntil([&] { return open.find<SetupView>() != nullptr; }, 1000);
                           SetupView* setup = open.find<SetupView>();
                           // The scroll area of the step is the region, without the rail and the
                           // footer round it. The control reached when leaving it, such as a
                           // footer button, ends the walk.
                           return setup != nullptr ? setup->pageScroller() : nullptr;
                       }}});
    }
}

// The entry of `control` that has the keyboard, as a screen reader finds it (its index), or -1
// The project switcher of the layout shown: the header's or the sidebar's.
ProjectSwitcher* shownSwitcher(OpenPanel& open) {
    for (auto* shown : open.controller->rootView().findChildren<ProjectSwitcher*>())
        if (shown->isVisible())
            return shown;
    return nullptr;
}

// for a control that is itself the entry.
int focusedEntry(QWidget* control) {
    // -1 stands for three cases alike: no control, no accessibility interface, or a control
    // without focused children. `focusChild()` can also answer with the control itself, which is
    // treated as the last of these, so a plain button gives -1 and a tab strip gives an index from
    // 0 up.
    QAccessibleInterface* about =
        control != nullptr ? QAccessible::queryAccessibleInterface(control) : nullptr;
    QAccessibleInterface* entry = about != nullptr ? about->focusChild() : nullptr;
    return entry != nullptr && entry != about ? about->indexOfChild(entry) : -1;
}

// A screen reader speaks each focus event: one key is heard as one focus event, on the control
// (and entry) where the keyboard ends, and none when the keyboard stays where it was. A control
// the keyboard passes through on its way (the controls of a page built again for a new look, of
// the page another one replaces, a button given the keyboard back before its page goes) is never
// named, nor one hidden or deleted since.
TEST(KeyboardFocusX11Test, OneKeyIsHeardAsOneFocusEventWhereTheKeyboardEnds) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    if (!ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    const ScreenReaderBus bus;
    ASSERT_TRUE(ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    // Each case is a user's path up to one key, with the key as its own step. What happens before
    // `action` is not listened to; the events recorded during it are compared with where the focus
    // was and where it ended. Fields with defaults let a case name just what it needs.
    struct Case {
        const char* where;
        Section section;
        std::optional<SettingsPane> pane = std::nullopt;
        NavigationStyle style = NavigationStyle::tabs;
        // The setup open at this step, when it shows.
        std::optional<SetupStep> setup = std::nullopt;
        // What the user did before, when anything.
        std::function<void(OpenPanel&)> prepare = nullptr;
        // Where Tab brings the keyboard, and the keys pressed there before the one heard.
        std::function<QWidget*(OpenPanel&)> from = nullptr;
        std::vector<xcb_keysym_t> then{};
        // The key heard, and what it does done.
        std::function<void(OpenPanel&)> action = nullptr;
    };
    // The chosen segment of a picker.
    const auto chosenOf = [](std::function<SegmentedPicker*(OpenPanel&)> picker) {
        // Turns a way to find a picker into a way to find its chosen segment. The lookup happens
        // when the result is called, so it also works for a picker that is made later or made
        // again.
        return [picker](OpenPanel& open) -> QWidget* {
            SegmentedPicker* shown = picker(open);
            if (shown == nullptr)
                return nullptr;
            for (QAbstractButton* segment : shown->segments())
                if (segment->isChecked())
                    return segment;
            return nullptr;
        };
    };
    const auto language = chosenOf([](OpenPanel& open) -> SegmentedPicker* {
        auto* pane = open.find<AppearancePaneView>();
        return pane != nullptr ? pane->languagePicker() : nullptr;
    });
    const auto theme = chosenOf([](OpenPanel& open) -> SegmentedPicker* {
        auto* pane = open.find<AppearancePaneView>();
        return pane != nullptr ? pane->themePicker() : nullptr;
    });
    const auto panelSize = chosenOf([](OpenPanel& open) -> SegmentedPicker* {
        auto* pane = open.find<LayoutPaneView>();
        return pane != nullptr ? pane->panelSizePicker() : nullptr;
    });
    // `key` pressed, and the page built again for what it chose.
    const auto rebuiltBy = [](xcb_keysym_t key) {
        // The counter is read just before the key, and the action is over when it has grown. This
        // matters for the listening: ending earlier would miss the events of the rebuild itself,
        // which are the ones that might name a control in passing.
        return [key](OpenPanel& open) {
            const int built = open.controller->rootView().content()->pagesBuilt();
            X11Session::pressKey(key);
            ASSERT_TRUE(X11Session::waitUntil(
                [&] { return open.controller->rootView().content()->pagesBuilt() > built; }));
        };
    };
    // `key` with Ctrl, and the page of `section` shown.
    const auto ctrlTo = [](xcb_keysym_t key, Section section) {
        // Waits for the model's section, which shows that the shortcut was taken. The page may
        // follow a little later; the pause after the action covers that.
        return [key, section](OpenPanel& open) {
            X11Session::pressKey(key, {kControl});
            ASSERT_TRUE(
                X11Session::waitUntil([&] { return open.model.facets().navigation.section() == section; }));
        };
    };
    const auto strip = [](OpenPanel& open) -> QWidget* { return &shownStrip(open); };
    // Return on the strip's entry after the overview's: its page shown.
    const auto returnChoosesAnother = [](OpenPanel& open) {
        // The case does not say which section comes second, just that the overview is left. The
        // order of the tabs can thus change without touching it.
        X11Session::pressKey(kReturn);
        ASSERT_TRUE(X11Session::waitUntil(
            [&] { return open.model.facets().navigation.section() != Section::overview; }));
    };
    // The list is found by its object name inside the settings screen. Its first Tab stop is the
    // selected entry, because the list offers just that one to Tab.
    const auto settingsList = [](OpenPanel& open) -> QWidget* {
        auto* screen = open.find<SettingsScreenView>();
        auto* sidebar =
            screen != nullptr ? screen->findChild<QWidget*>(QStringLiteral("settingsSidebar")) : nullptr;
        return sidebar != nullptr ? FocusMemory::firstTabStopIn(sidebar) : nullptr;
    };
    const auto erase = [](OpenPanel& open) -> QWidget* {
        auto* pane = open.find<DataPaneView>();
        return pane != nullptr ? pane->eraseButton() : nullptr;
    };
    // The setup's language picker's chosen segment: the picker whose segments name the languages.
    const auto setupLanguage = chosenOf([](OpenPanel& open) -> SegmentedPicker* {
        // The setup has several pickers, so the one for the language is told by its name. The name
        // is translated on each call, as the case changes the very language it is looked up in.
        SetupView* setup = open.find<SetupView>();
        if (setup == nullptr)
            return nullptr;
        for (SegmentedPicker* picker : setup->findChildren<SegmentedPicker*>())
            if (picker->isVisible() && picker->accessibleName() == ViewText::localized("Language"))
                return picker;
        return nullptr;
    });
    // The accent swatch Tab reaches: the chosen one.
    const auto accent = [](OpenPanel& open) -> QWidget* {
        // The swatch is chosen by its focus policy and not by its mark. That is the property Tab
        // goes by, so the case starts exactly where the keyboard can arrive.
        auto* pane = open.find<AppearancePaneView>();
        if (pane == nullptr)
            return nullptr;
        for (AccentSwatch* swatch : pane->swatches())
            if (swatch->focusPolicy() & Qt::TabFocus)
                return swatch;
        return nullptr;
    };
    // The cases are grouped by cause: a control that rebuilds its own page, a step of the setup,
    // shortcuts from a page or the frame, choosing in the strips and lists, and confirmations that
    // remove what they were opened from. In each the focus has a tempting wrong stop on its way.
    const std::vector<Case> cases{
        {.where = "Right in the setup's language picker: English to Español",
         .section = Section::overview,
         .setup = SetupStep::appearance,
         .prepare = [](OpenPanel& open) { open.model.facets().settings.setLanguage("en"); },
         .from = setupLanguage,
         .action =
             [](OpenPanel& open) {
                 // The guarded pointer becomes null if the old view is deleted. While no new view
                 // exists the search gives null too, so the two are equal and the wait goes on; it
                 // ends when a different view is really there.
                 const QPointer<SetupView> before = open.find<SetupView>();
                 X11Session::pressKey(kRight);
                 ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<SetupView>() != before.data(); }));
             }},
        {.where = "Return on the setup's forward button: the next step's first control",
         .section = Section::overview,
         .setup = SetupStep::welcome,
         .from = [](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->forwardButton() : nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 // The wait on the counter tells that the step has changed. The focus is not
                 // waited for here on purpose: the common part of the test pauses afterwards and
                 // then looks at where it is and what was said.
                 X11Session::pressKey(kReturn);
                 ASSERT_TRUE(X11Session::waitUntil([&] { return setupCounter(open) == "2/9"; }));
             }},
        {.where = "Return on the setup's Back: the step before's first control",
         .section = Section::overview,
         .setup = SetupStep::project,
         .from = [](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->backButton() : nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 X11Session::pressKey(kReturn);
                 ASSERT_TRUE(X11Session::waitUntil([&] { return setupCounter(open) == "1/9"; }));
             }},
        {.where = "Right on the accent swatches",
         .section = Section::settings,
         .pane = SettingsPane::appearance,
         .from = accent,
         .action = rebuiltBy(kRight)},
        {.where = "Right in the language picker: English to Español",
         .section = Section::settings,
         .pane = SettingsPane::appearance,
         .prepare = [](OpenPanel& open) { open.model.facets().settings.setLanguage("en"); },
         .from = language,
         .action = rebuiltBy(kRight)},
        {.where = "Right in the panel size picker",
         .section = Section::settings,
         .pane = SettingsPane::layout,
         .from = panelSize,
         .action = rebuiltBy(kRight)},
        {.where = "Right in the theme picker",
         .section = Section::settings,
         .pane = SettingsPane::appearance,
         .from = theme,
         .action =
             [](OpenPanel& open) {
                 X11Session::pressKey(kRight);
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return open.model.facets().settings.appearance() != "system"; }));
             }},
        {.where = "Ctrl+1 in Deploys' page: the overview's first control",
         .section = Section::deployments,
         .from = firstOfPage,
         .action = ctrlTo('1', Section::overview)},
        {.where = "Ctrl+1 in Deploys' page, the sidebar's layout",
         .section = Section::deployments,
         .style = NavigationStyle::sidebar,
         .from = firstOfPage,
         .action = ctrlTo('1', Section::overview)},
        {.where = "Ctrl+6 with the keyboard on the sidebar's pin: the tools page's first control",
         .section = Section::overview,
         .style = NavigationStyle::sidebar,
         .from = [](OpenPanel& open) -> QWidget* {
             // The pin is found by the name a screen reader would speak, translated, among the
             // visible widgets. This way the same lookup works in the layout with tabs and in the
             // one with the sidebar, whose pins are different buttons.
             return namedIn(&open.controller->rootView(), ViewText::localized("Keep panel open"));
         },
         .action =
             [](OpenPanel& open) {
                 // The page is remembered before the shortcut, and the case waits for another page
                 // that also holds the focus. Waiting for the page alone could end between its
                 // arrival and the focus following it.
                 const QWidget* page = open.controller->rootView().content()->page();
                 X11Session::pressKey('6', {kControl});
                 ASSERT_TRUE(X11Session::waitUntil([&] {
                     QWidget* shown = open.controller->rootView().content()->page();
                     return shown != page && shown->isAncestorOf(QApplication::focusWidget());
                 }));
             }},
        // GitHub's page and Deploys' are one page shown for either: the keyboard goes all the same.
        {.where = "Ctrl+3 with the keyboard on the pin on GitHub's page: Deploys' first control",
         .section = Section::github,
         .from = [](OpenPanel& open) -> QWidget* {
             return namedIn(&open.controller->rootView(), ViewText::localized("Keep panel open"));
         },
         .action =
             [](OpenPanel& open) {
                 // Both sections are shown by the same page object, so a changed pointer cannot be
                 // waited for as in the case above. The section is compared in its place, along
                 // with the focus being inside the page.
                 X11Session::pressKey('3', {kControl});
                 ASSERT_TRUE(X11Session::waitUntil([&] {
                     return open.model.facets().navigation.section() == Section::deployments &&
                            open.controller->rootView().content()->page()->isAncestorOf(
                                QApplication::focusWidget());
                 }));
             }},
        {.where = "Ctrl+2 with the keyboard on the switcher on Deploys' page: GitHub's first control",
         .section = Section::deployments,
         .style = NavigationStyle::sidebar,
         .from = [](OpenPanel& open) -> QWidget* { return shownSwitcher(open); },
         .action =
             [](OpenPanel& open) {
                 // The same move in the other direction and from another control of the frame, in
                 // the sidebar layout. Together the two cover leaving either section for the
                 // other.
                 X11Session::pressKey('2', {kControl});
                 ASSERT_TRUE(X11Session::waitUntil([&] {
                     return open.model.facets().navigation.section() == Section::github &&
                            open.controller->rootView().content()->page()->isAncestorOf(
                                QApplication::focusWidget());
                 }));
             }},
        {.where = "Ctrl+3 on the tab strip: Deploys' entry",
         .section = Section::overview,
         .from = strip,
         .action = ctrlTo('3', Section::deployments)},
        {.where = "Ctrl+3 on the sidebar: Deploys' entry",
         .section = Section::overview,
         .style = NavigationStyle::sidebar,
         .from = strip,
         .action = ctrlTo('3', Section::deployments)},
        {.where = "Return on the tab strip's next entry",
         .section = Section::overview,
         .from = strip,
         .then = {kRight},
         .action = returnChoosesAnother},
        {.where = "Return on the sidebar's next entry",
         .section = Section::overview,
         .style = NavigationStyle::sidebar,
         .from = strip,
         .then = {kArrowDown},
         .action = returnChoosesAnother},
        {.where = "Return on the settings list's next pane",
         .section = Section::settings,
         .pane = SettingsPane::appearance,
         .from = settingsList,
         .then = {kArrowDown},
         .action =
             [](OpenPanel& open) {
                 // The pane next to Appearance is not named; it is enough that Appearance's own
                 // view is gone. The keyboard is expected to stay on the list's entry that was
                 // chosen.
                 X11Session::pressKey(kReturn);
                 ASSERT_TRUE(
                     X11Session::waitUntil([&] { return open.find<AppearancePaneView>() == nullptr; }));
             }},
        {.where = "Return on the overview's Run the guided setup: the setup's first control",
         .section = Section::overview,
         .from = [](OpenPanel& open) -> QWidget* {
             for (QPushButton* button : open.controller->rootView().findChildren<QPushButton*>())
                 if (button->isVisible() && button->text() == ViewText::localized("Run the guided setup"))
                     return button;
             return nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 X11Session::pressKey(kReturn);
                 // The setup's view may exist before it is shown, so both are asked for. Ending at
                 // its creation would put the first focus of the setup outside the recorded time.
                 ASSERT_TRUE(X11Session::waitUntil([&] {
                     auto* setup = open.find<SetupView>();
                     return setup != nullptr && setup->isVisible();
                 }));
             }},
        {.where = "A note's deletion confirmed: the pane shown in its place",
         .section = Section::notes,
         .prepare =
             [](OpenPanel& open) {
                 // A note is saved and opened with clicks from the code, because Delete exists
                 // only for an open note. The waits follow the view step by step, as each click
                 // makes the next control appear.
                 ASSERT_TRUE(open.model.addSnippet("Deploy steps"));
                 ASSERT_TRUE(X11Session::waitUntil([&] {
                     auto* view = open.find<NotesView>();
                     return view != nullptr && !view->noteEntriesInOrder().empty();
                 }));
                 open.find<NotesView>()->noteEntriesInOrder().front()->click();
                 ASSERT_TRUE(X11Session::waitUntil([&] {
                     auto* view = open.find<NotesView>();
                     return view != nullptr && view->deleteButton() != nullptr &&
                            view->deleteButton()->isVisible();
                 }));
             },
         .from = [](OpenPanel& open) -> QWidget* {
             auto* view = open.find<NotesView>();
             return view != nullptr ? view->deleteButton() : nullptr;
         },
         .then = {kSpace, kTab},
         .action =
             [](OpenPanel& open) {
                 // Before the key that counts, the state is made sure of: the confirmation is up
                 // and its destructive button has the focus. Space opened it on Cancel and Tab
                 // moved on by one; without this check a changed order would have the case test
                 // Cancel unnoticed.
                 auto* view = open.find<NotesView>();
                 ASSERT_NE(view, nullptr);
                 ASSERT_NE(view->deleteConfirmation(), nullptr);
                 ASSERT_EQ(QApplication::focusWidget(), view->deleteConfirmation()->destructiveButton());
                 X11Session::pressKey(kSpace);
                 // The model is asked and not the view, because the view is rebuilt by the
                 // deletion. The case is over when the one note is gone from the list of snippets.
                 ASSERT_TRUE(
                     X11Session::waitUntil([&] { return open.model.facets().notes.snippets().empty(); }));
             }},
        {.where = "Erase all data confirmed: Erase… again",
         .section = Section::settings,
         .pane = SettingsPane::data,
         .prepare = [](OpenPanel& open) { ASSERT_TRUE(open.model.addProject("second")); },
         .from = erase,
         .then = {kSpace, kTab},
         .action =
             [](OpenPanel& open) {
                 auto* screen = open.find<SettingsScreenView>();
                 ASSERT_NE(screen, nullptr);
                 // Erasing builds the page again, so the sheet may be deleted with it. The guarded
                 // pointer lets the wait accept both endings: the sheet hidden or gone.
                 const QPointer<ConfirmationSheet> sheet = screen->confirmationSheet();
                 ASSERT_EQ(QApplication::focusWidget(), sheet->destructiveButton());
                 X11Session::pressKey(kSpace);
                 ASSERT_TRUE(X11Session::waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }));
             }},
    };
    // One case on a panel of its own; a failed step ends the case, not the table.
    const auto hear = [](const Case& item, PanelSize size) {
        // The order of the steps inside is deliberate: size, panel, layout, pane, activation,
        // preparation, Tab to the start, the keys before, a pause, and only then the recorder.
        // What is said during the preparation must have been said before the recorder exists.
        SCOPED_TRACE(std::string(item.where) + (size == PanelSize::compact ? ", compact" : ""));
        const test::ScopedPanelSize metrics(size);
        // An absent step means the setup counts as done, and the panel opens on the section
        // directly. The size is passed to the panel as well as set for the metrics.
        OpenPanel open(item.section, item.setup ? OpenPanel::Setup::shown : OpenPanel::Setup::done,
                       item.setup ? static_cast<int>(*item.setup) : 0, size);
        open.model.facets().settings.setNavigationStyle(item.style);
        const auto shown =
            item.style == NavigationStyle::sidebar ? TabStrip::Style::sidebar : TabStrip::Style::bar;
        // The layout changes some time after the setting, and the strip to be found depends on it.
        // With the setup open there is no strip to wait for.
        if (!item.setup) {
            ASSERT_TRUE(X11Session::waitUntil([&] { return shownStrip(open).style() == shown; }));
        }
        if (item.pane) {
            open.model.facets().navigation.setSettingsPaneRequest(*item.pane);
            X11Session::settle(100);
        }
        ASSERT_TRUE(open.active());
        if (item.prepare) {
            item.prepare(open);
            X11Session::settle(100);
        }
        ASSERT_TRUE(X11Session::waitUntil([&] { return item.from(open) != nullptr; }));
        QWidget* from = item.from(open);
        // If the start already has the focus no Tab is sent. A walk would have to go all the way
        // round to come back to it and might scroll the page meanwhile.
        if (QApplication::focusWidget() != from) {
            ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == from; }));
        }
        for (const xcb_keysym_t key : item.then)
            X11Session::pressKey(key);
        X11Session::settle(100);
        // The place before the action is kept as a widget and an entry index. If the action
        // deletes that widget, the guarded pointer becomes null and differs from the later holder,
        // which rightly counts as a move.
        const QPointer<QWidget> before = QApplication::focusWidget();
        const int beforeEntry = focusedEntry(before);
        const AccessibilityEvents events;
        item.action(open);
        // The pause leaves time for late events. Without it a second, superfluous focus event
        // shortly after the first would go unnoticed.
        X11Session::settle(300);
        QWidget* holder = QApplication::focusWidget();
        ASSERT_NE(holder, nullptr);
        const int entry = focusedEntry(holder);
        std::vector<AccessibilityEvents::Event> heard;
        // What is announced (an outcome, the project made active) comes after the keyboard's place.
        bool announced = false;
        // The loop keeps the focus events and watches their position among the announcements. Once
        // an alert has been seen, a later focus event is a failure, because it would cut off the
        // spoken message.
        for (const AccessibilityEvents::Event& event : events.all()) {
            if (event.type == QAccessible::Focus) {
                heard.push_back(event);
                EXPECT_FALSE(announced) << "the focus event comes after an announcement";
            }
            announced = announced || event.type == QAccessible::Alert;
        }
        // The list of what was heard is put together before the checks, so that each failure
        // message can show the whole sequence. A deleted object is written as "?", since its class
        // can no longer be asked.
        std::string said;
        for (const AccessibilityEvents::Event& event : heard)
            said += "\n  " +
                    std::string(event.alive.isNull() ? "(deleted) "
                                : !event.shown       ? "(hidden) "
                                                     : "") +
                    (event.alive.isNull() ? std::string("?") : event.object->metaObject()->className()) +
                    " \"" + event.name.toStdString() + "\" " + std::to_string(event.child);
        // A move is a change of widget or of entry. If the strip keeps the focus while its entry
        // goes from 0 to 2, that is a move and one event is due. If both stay the same, silence is
        // expected.
        const bool moved = before != holder || beforeEntry != entry;
        EXPECT_EQ(heard.size(), moved ? 1U : 0U)
            << "the keyboard ends on " << focusedName() << " " << entry << "; heard:" << said;
        for (const AccessibilityEvents::Event& event : heard) {
            EXPECT_FALSE(event.alive.isNull()) << "a focus event names a deleted control; heard:" << said;
            EXPECT_TRUE(event.shown) << "a focus event names a hidden control; heard:" << said;
            // The number alone would accept one event about the wrong control. Object and child
            // have to match the final place, so a passing control that happens to be spoken once
            // fails as well.
            EXPECT_TRUE(event.object == holder && event.child == entry)
                << "a focus event names another control than " << focusedName() << "; heard:" << said;
        }
    };
    for (const PanelSize size : {PanelSize::regular, PanelSize::compact})
        for (const Case& item : cases)
            hear(item, size);
}

// The project menu closed from the keyboard gives it back to the switcher, heard once and named
// by the project active then: the same one after Esc, the one chosen, the one "New project" made.
// Tab goes round the whole window from every page: from the page's first control it reaches the
// header's controls and the tab strip before it comes back, whatever the page holds (a note open,
// the draft), in the tabs layout where the strip follows the page; on its way, a note's formatting
// bar.
TEST(KeyboardFocusX11Test, TabGoesRoundTheWholeWindowFromEveryPage) {
    // A complete lap is recorded from the page's first control. The frame's controls must all be
    // in it, in the layout where the strip comes after the page. A page that keeps Tab to itself,
    // such as one with a text editor, would show up by their absence.
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    struct Case {
        const char* where;
        Section section;
        std::function<void(OpenPanel&)> prepare = nullptr;
    };
    const std::vector<Case> cases{
        {"Notes, the draft", Section::notes},
        {"Notes, a note open", Section::notes,
         [](OpenPanel& open) {
             ASSERT_TRUE(open.model.addSnippet("Release checklist"));
             X11Session::settle(200);
         }},
        {"Tools", Section::tools},
        {"Focus", Section::focus},
        {"Overview", Section::overview},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.where);
        OpenPanel open(item.section, OpenPanel::Setup::done, 0, PanelSize::regular);
        open.model.facets().settings.setNavigationStyle(NavigationStyle::tabs);
        ASSERT_TRUE(open.active());
        if (item.prepare)
            item.prepare(open);
        ContentArea* content = open.controller->rootView().content();
        // The page's first stop is the start and the end of the lap, so it has to exist before the
        // walk. The pause after it lets the page finish, as a control added later would shift the
        // first one.
        ASSERT_TRUE(X11Session::waitUntil([&] { return FocusMemory::firstTabStopIn(content) != nullptr; }));
        X11Session::settle(100);
        QWidget* first = FocusMemory::firstTabStopIn(content);
        first->setFocus(Qt::TabFocusReason);
        X11Session::settle(20);
        PanelHeader& header = *open.controller->rootView().header();
        // The starting control is not put into the set. It is recognised by itself when it comes
        // round, and the set is there to notice a lap that closes at some other control.
        std::set<const QWidget*> visited;
        std::string walked;
        for (int press = 0; press < 150; ++press) {
            QWidget* now = tabOnce(false);
            // Three ways to end: the focus is lost, the lap is complete, or it closes elsewhere.
            // The reason is not told apart here, because in the two bad cases the stops asked for
            // below are absent and the recorded path is printed.
            if (now == nullptr || now == first || !visited.insert(now).second)
                break;
            walked += "\n  " + std::string(now->metaObject()->className()) + " \"" +
                      now->accessibleName().toStdString() + "\"";
        }
        // A note's formatting bar is one stop going on, as it is coming back.
        if (item.section == Section::notes) {
            // The frame is taken from the page after the walk. The bar counts as visited when one
            // of its buttons was, whichever is its current stop.
            const NoteEditorFrame* frame = open.find<NotesPage>()->view().editorFrame();
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(std::any_of(visited.begin(), visited.end(),
                                    [frame](const QWidget* at) { return frame->bar().isAncestorOf(at); }))
                << "Tab never reaches the formatting bar; it went:" << walked;
            // Its stop moved along with the arrows, the bar is still where it is drawn: Tab from
            // it goes to the text, Shift+Tab from the text comes back to it.
            const auto onTheBar = [frame] { return frame->bar().isAncestorOf(QApplication::focusWidget()); };
            ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget*) { return onTheBar(); }));
            X11Session::pressKey(kRight);
            X11Session::pressKey(kRight);
            X11Session::settle(50);
            // After two Rights the bar's stop is another button than the one Tab entered by. This
            // button is remembered, because coming back from the text has to land on it and not on
            // the first.
            const QWidget* stop = QApplication::focusWidget();
            ASSERT_TRUE(onTheBar());
            // The two presses form a pair: forward from the bar into the text, then back into the
            // bar. Both are judged by the returned control, so nothing else may lie between them.
            EXPECT_EQ(tabOnce(false), &frame->editor()) << "Tab from the bar's moved stop";
            EXPECT_EQ(tabOnce(true), stop) << "Shift+Tab from the text";
        }
        // The count in a set is 0 or 1, so equality with 1 means "was visited". The strip is asked
        // for by what is shown, and the header's controls come from the frame.
        for (const QWidget* stop : std::vector<const QWidget*>{header.switcher(), header.pin(),
                                                               header.collapse(), &shownStrip(open)})
            EXPECT_TRUE(visited.count(stop) == 1)
                << stop->metaObject()->className() << " \"" << stop->accessibleName().toStdString()
                << "\" is never reached; Tab went:" << walked;
    }
}

// Closing a menu is prone to double announcements: the window gets the keyboard back, the switcher
// takes the focus, and its name may change at the same time. The test wants one focus event, with
// the name already up to date, and the panel still open afterwards.
TEST(KeyboardFocusX11Test, TheProjectMenuClosedIsHeardOnceOnTheSwitcherWithTheActiveProject) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    if (!ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    const ScreenReaderBus bus;
    ASSERT_TRUE(ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    struct Case {
        const char* where;
        NavigationStyle style;
        // Pressed in the menu, which opens on the active project ("Landing page", the second); the
        // last one closes it.
        std::vector<xcb_keysym_t> keys;
        // The project active once the menu closed; empty: the one made.
        std::string active;
    };
    // The menu opens on "Landing page", the second project. Up therefore lands on the first
    // project and Down on the "New project" entry after the list. An empty name in the table
    // stands for the first project, whose name is read from the model when the case runs.
    const std::vector<Case> cases{
        {"Esc", NavigationStyle::tabs, {kEscape}, "Landing page"},
        {"Esc, the sidebar", NavigationStyle::sidebar, {kEscape}, "Landing page"},
        {"another project chosen", NavigationStyle::tabs, {kArrowUp, kReturn}, ""},
        {"another project chosen, the sidebar", NavigationStyle::sidebar, {kArrowUp, kReturn}, ""},
        {"New project", NavigationStyle::tabs, {kArrowDown, kReturn}, "New project"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.where);
        OpenPanel open(Section::overview, OpenPanel::Setup::done);
        open.model.facets().settings.setNavigationStyle(item.style);
        // Read before the second project is added, since adding one also makes it the active one
        // and the name would then be the wrong one.
        const std::string first = open.model.workspace().selected().name;
        ASSERT_TRUE(open.model.addProject("Landing page"));
        X11Session::settle(100);
        ASSERT_TRUE(open.active());
        const auto switcher = [&open] { return shownSwitcher(open); };
        ASSERT_TRUE(X11Session::waitUntil([&] { return switcher() != nullptr; }));
        ProjectSwitcher* from = switcher();
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == from; }));
        X11Session::pressKey(kReturn);
        // The menu is a popup window of its own, so it is recognised through the application and
        // not among the panel's children.
        ASSERT_TRUE(X11Session::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        X11Session::settle(100);
        // The menu's own entries are heard as the arrows reach them; what counts is the last key.
        for (std::size_t at = 0; at + 1 < item.keys.size(); ++at)
            X11Session::pressKey(item.keys[at]);
        X11Session::settle(100);
        // The recorder starts before the last key. The arrow before it moves inside the menu and
        // is spoken too, but that belongs to the menu and is not counted.
        const AccessibilityEvents events;
        X11Session::pressKey(item.keys.back());
        ASSERT_TRUE(X11Session::waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        X11Session::settle(400);
        // The project expected to be active, from the table or, when the table is empty there, the
        // first one. It is used both for the model's state and for the name the switcher must be
        // spoken with.
        const std::string active = item.active.empty() ? first : item.active;
        EXPECT_EQ(open.model.workspace().selected().name, active);
        EXPECT_EQ(QApplication::focusWidget(), switcher()) << "the keyboard is on " << focusedName();
        std::string said;
        std::size_t heard = 0;
        bool announced = false;
        // Each focus event has to name the switcher and carry the new project's name. An event
        // sent before the name was updated would make the reader speak the old project, which the
        // comparison of the name catches.
        for (const AccessibilityEvents::Event& event : events.all()) {
            if (event.type == QAccessible::Alert)
                announced = true;
            if (event.type != QAccessible::Focus)
                continue;
            ++heard;
            said +=
                "\n  " +
                std::string(event.alive.isNull() ? "(deleted)" : event.object->metaObject()->className()) +
                " \"" + event.name.toStdString() + "\"";
            EXPECT_FALSE(announced) << "the focus event comes after an announcement";
            EXPECT_EQ(event.object, switcher());
            EXPECT_EQ(event.name.toStdString(),
                      ViewText::of(TextKey("Active project: %@", {active})).toStdString());
        }
        EXPECT_EQ(heard, 1U) << "heard:" << said;
        EXPECT_TRUE(open.controller->panel().isVisible()) << "the key closed the panel as well";
    }
}

// One table of rows says where the keyboard starts, what is pressed and which control must hold it
// afterwards; `walk` further down runs each row on a panel of its own and then applies rules
// common to all. The lambdas before the table are building blocks for the rows. At the end the
// parts of the panel are walked with Tab as a whole.
TEST(KeyboardFocusX11Test, TheKeyboardWalk) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    // A message bus just for this test, so that rows about notifications meet the server started
    // for them or none, whatever runs on the desktop.
    test::PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "needs dbus-daemon";
    // What the checks after a row's action can look at besides the keyboard.
    struct Seen {
        // How far the settings pane was scrolled before the action.
        int scrolled;
        // What screen readers were told during the action.
        const AccessibilityEvents& events;
    };
    // The fields are used in a fixed order: section, setup step and pane set the panel up,
    // `prepare` does what the user did before, `from` is brought the focus by Tab, `action` runs
    // while being recorded, `holder` names the expected control and `also` adds checks. The flags
    // choose the surroundings and have to be known before the panel opens.
    struct Row {
        const char* where;
        Section section;
        // The setup open at this step, when it shows.
        std::optional<SetupStep> setup = std::nullopt;
        std::optional<SettingsPane> pane = std::nullopt;
        // What the user did before (filled a field, opened a form), when anything.
        std::function<void(OpenPanel&)> prepare = nullptr;
        // Where the keyboard is brought with Tab before the action (nowhere when null).
        std::function<QWidget*(OpenPanel&)> from = nullptr;
        std::function<void(OpenPanel&)> action = nullptr;
        // The control that must hold the keyboard after it.
        std::function<QWidget*(OpenPanel&)> holder = nullptr;
        // What else must hold after it, when anything.
        std::function<void(OpenPanel&, const Seen&)> also = nullptr;
        // Where the keyboard waits while the work the action started runs, when the outcome may
        // hide it (the part where the outcome shows, made anew).
        std::function<QWidget*(OpenPanel&)> waitsOn = nullptr;
        // The desktop's notification server answers (notifications can be enabled).
        bool notificationServer = false;
        // A screen reader listens on the accessibility bus.
        bool screenReader = false;
        // The action is a key press, so the control holding the keyboard after it shows a ring.
        bool keyed = true;
        // The notification service runs, with no notification server on the bus to answer it.
        bool notificationServiceAlone = false;
        // The keyring answers only when the row says (`heldKeyring`), as a slow one does.
        bool keyringHeld = false;
    };
    // Builds an action from a key and the modifiers held with it. Both are copied into the
    // function, since it runs long after the table was made.
    const auto press = [](xcb_keysym_t key, std::vector<xcb_keysym_t> held = {}) {
        return [key, held](OpenPanel&) { X11Session::pressKey(key, held); };
    };
    // Compares with the value taken just before the action. An action that moves the focus may
    // scroll a pane to show it; these rows ask that the user's place in the pane is kept.
    const auto notScrolled = [](OpenPanel& open, const Seen& seen) {
        EXPECT_EQ(paneScroll(open), seen.scrolled) << "the pane scrolled away";
    };
    const auto counter = [](const char* expected) {
        return [expected](OpenPanel& open, const Seen&) { EXPECT_EQ(setupCounter(open), expected); };
    };
    // Returns a lookup and not a widget, because the widgets do not exist while the table is being
    // built. The name is taken as it stands, in English, which fits the language these rows run
    // in.
    const auto named = [](const char* name) {
        return [name](OpenPanel& open) -> QWidget* {
            return namedIn(&open.controller->rootView(), QString::fromUtf8(name));
        };
    };
    // Tab until the control read as `name` has the keyboard.
    const auto tabTo = [](const char* name) {
        // A control is matched by its spoken name or, for buttons, by its label. Some buttons have
        // no name of their own set, so the label has to be accepted as well.
        ASSERT_TRUE(OpenPanel::tabUntil([name](QWidget* focused) {
            const auto* button = qobject_cast<const QAbstractButton*>(focused);
            return focused->accessibleName() == QString::fromUtf8(name) ||
                   (button != nullptr && button->text() == QString::fromUtf8(name));
        })) << name;
    };
    const auto githubForm = [](OpenPanel& open) { return open.find<GitHubConnectFormView>(); };
    // The setup's layout card that is chosen, the one Tab reaches.
    const auto chosenLayoutCard = [named](OpenPanel& open) -> QWidget* {
        // Just two cards exist, so both names are tried and the chosen one is returned. The same
        // function serves as start and as expected end of its row, which is how the row says that
        // the choice did not move.
        for (const char* name : {"Tabs below", "Sidebar"})
            if (QWidget* card = named(name)(open); card != nullptr && AccessibleControl::isChosen(card))
                return card;
        return nullptr;
    };
    const auto vercelForm = [](OpenPanel& open) { return open.find<VercelConnectFormView>(); };
    // The GitHub page's form with a token, its "New repository" panel open and a name typed; the
    // creation answered or refused.
    const auto nameANewRepository = [githubForm](bool refused) {
        // Prepares the panel for a press on Create: token, panel opened, name typed, answer
        // queued. The flag decides between a 201 with the new repository and a 422 with a message,
        // so the two rows differ in the answer alone.
        return [githubForm, refused](OpenPanel& open) {
            open.model.setDraft("github.token", "github_pat_11ABCDEFG0123456789_abcdef");
            ASSERT_TRUE(X11Session::waitUntil([&] {
                return githubForm(open) != nullptr && githubForm(open)->creatorButton()->isEnabled();
            }));
            GitHubConnectFormView* form = githubForm(open);
            form->creatorButton()->click();
            ASSERT_TRUE(X11Session::waitUntil([&] { return form->newNameField()->isVisible(); }));
            form->newNameField()->editor()->setFocus(Qt::OtherFocusReason);
            // The field may already hold a suggested name. With everything selected, the typed
            // text replaces it, and the repository is called "launch" and not a mixture of both.
            form->newNameField()->editor()->selectAll();
            ASSERT_TRUE(X11Session::type("launch"));
            open.harness.githubSession->enqueueFor(
                "https://api.github.com/user/repos",
                refused
                    ? HttpResponse{422, {}, R"({"message":"Repository creation failed."})"}
                    : HttpResponse{
                          201, {}, R"({"full_name":"acme/launch","private":true,"default_branch":"main"})"});
            // The button becomes usable once the name has been accepted by the form. Without the
            // wait, the Tab walk to it could pass it by while it is still disabled.
            ASSERT_TRUE(X11Session::waitUntil([&] { return form->createButton()->isEnabled(); }));
        };
    };
    // A repository typed into the setup's GitHub step, the service set to refuse it.
    const auto typeARepositoryInTheSetup = [githubForm](OpenPanel& open) {
        // The setup's step and GitHub's own page use the same form, so this preparation serves
        // rows on both. Four refusals are queued so that a check consisting of several requests is
        // refused throughout.
        ASSERT_TRUE(X11Session::waitUntil([&] { return githubForm(open) != nullptr; }));
        GitHubConnectFormView* form = githubForm(open);
        form->repositoryField()->editor()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(X11Session::type("acme/panel"));
        for (int answer = 0; answer < 4; ++answer)
            open.harness.githubSession->enqueue(404, {}, R"({"message":"Not Found"})");
        ASSERT_TRUE(X11Session::waitUntil([&] { return form->connectButton()->isEnabled(); }));
    };
    // Return on the GitHub form's Verify, and its outcome shown.
    const auto verifyRefused = [githubForm](OpenPanel& open) {
        // The action ends when the checklist has an outcome, not when it appears. While the checks
        // run the list is already there, and judging the focus then would be too early.
        X11Session::pressKey(kReturn);
        ASSERT_TRUE(X11Session::waitUntil(
            [&] {
                const auto* checklist =
                    githubForm(open) != nullptr ? githubForm(open)->findChild<ChecklistView*>() : nullptr;
                return checklist != nullptr && !ChecklistView::outcome(checklist->checks()).isEmpty();
            },
            3000));
    };
    // After a verification, the checklist showing its outcome stays a Tab stop where it is drawn:
    // Tab and Shift+Tab walk `region` through it in reading order, and come back to it.
    const auto checklistStaysReached = [](std::function<QWidget*(OpenPanel&)> region) {
        // Builds a check from a region. It walks through the region in both directions with rules
        // of its own, then presses on until the checklist has the focus again. The first part
        // tells whether the order is right, the second whether the list is still a stop at all.
        return [region](OpenPanel& open, const Seen&) {
            QWidget* shown = region(open);
            ASSERT_NE(shown, nullptr);
            auto* checklist = shown->findChild<ChecklistView*>();
            ASSERT_TRUE(checklist != nullptr && checklist->isVisible());
            test::KeyboardRules rules;
            for (const bool back : {false, true}) {
                tabThrough(rules, "a verification's outcome shown", shown, back, "light");
                bool reached = false;
                // Eighty presses allow for a whole lap of the panel, because the walk before has
                // just left the region and the checklist may be nearly a lap away.
                for (int tries = 0; tries < 80 && !reached; ++tries)
                    reached = tabOnce(back) == checklist;
                EXPECT_TRUE(reached) << (back ? "Shift+Tab" : "Tab") << " never comes back to the checklist";
            }
        };
    };
    const auto integrationDetail = [](OpenPanel& open) { return open.find<IntegrationDetailView>(); };
    // Settings → Integrations on Linear's form, a key typed and the service set to refuse it.
    const auto typeALinearKey = [integrationDetail](OpenPanel& open) {
        // The integration is chosen first, then the pane is opened and the form awaited. The wait
        // asks for visibility, as a form can exist inside the detail view while the configuration
        // is shown.
        open.model.facets().navigation.setLastIntegration(SettingsConnection::of(IntegrationKind::linear));
        open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::integrations);
        ASSERT_TRUE(X11Session::waitUntil([&] {
            return integrationDetail(open) != nullptr && open.find<IntegrationConnectFormView>() != nullptr &&
                   open.find<IntegrationConnectFormView>()->isVisible();
        }));
        IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
        form->keyField()->editor()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(X11Session::type("lin_api_abcdefghijklmnopqrstuvwxyz"));
        auto session = std::static_pointer_cast<test::FakeHttpSession>(open.harness.integrationSession);
        // Two refusals, so that a second read after the first does not run into an empty queue.
        // The answers have to be there before the row presses Verify.
        for (int read = 0; read < 2; ++read)
            session->enqueue(401, {}, R"({"errors":[{"message":"Authentication required"}]})");
        ASSERT_TRUE(X11Session::waitUntil([&] { return form->verifyButton()->isEnabled(); }));
    };
    // A project typed into Deploys' form; once added before when `twice`.
    const auto typeAProject = [vercelForm](bool twice) {
        // Types the project once, or adds it and types it again. With `twice` the first round ends
        // in a click on Add and the second leaves the name in the field; pressing Add then meets a
        // project that is already in the list.
        return [vercelForm, twice](OpenPanel& open) {
            VercelConnectFormView* form = vercelForm(open);
            ASSERT_NE(form, nullptr);
            for (int round = 0; round < (twice ? 2 : 1); ++round) {
                form->projectField()->editor()->setFocus(Qt::OtherFocusReason);
                ASSERT_TRUE(X11Session::type("prj_manual"));
                ASSERT_TRUE(X11Session::waitUntil([&] { return form->addButton()->isEnabled(); }));
                if (round + 1 < (twice ? 2 : 1)) {
                    form->addButton()->click();
                    X11Session::settle(100);
                }
            }
        };
    };
    const auto notesView = [](OpenPanel& open) -> NotesView* {
        auto* page = open.find<NotesPage>();
        return page != nullptr ? &page->view() : nullptr;
    };
    // Ctrl+3 with the keyboard on the strip: the keyboard follows the choice to Deploys' entry,
    // and a screen reader hears it land there.
    const auto ctrl3OnTheStrip = [press](const char* where, NavigationStyle style) {
        // Makes a complete row, so the same expectation can be stated for the tab bar and for the
        // sidebar. The layout is set in `prepare` and awaited there, since `from` has to find the
        // strip of the new layout.
        return Row{
            .where = where,
            .section = Section::overview,
            .prepare =
                [style](OpenPanel& open) {
                    open.model.facets().settings.setNavigationStyle(style);
                    const auto shown =
                        style == NavigationStyle::sidebar ? TabStrip::Style::sidebar : TabStrip::Style::bar;
                    ASSERT_TRUE(X11Session::waitUntil([&] { return shownStrip(open).style() == shown; }));
                },
            .from = [](OpenPanel& open) -> QWidget* { return &shownStrip(open); },
            .action = press('3', {kControl}),
            .holder = [](OpenPanel& open) -> QWidget* { return &shownStrip(open); },
            .also =
                [](OpenPanel& open, const Seen& seen) {
                    TabStrip& strip = shownStrip(open);
                    // The focus stays on the same widget, so the holder alone would prove nothing.
                    // The strip's own entry has to be Deploys', the page has to match, and a focus
                    // event has to carry that entry's index.
                    const auto entry = strip.keyboardEntry();
                    ASSERT_TRUE(entry.has_value());
                    EXPECT_EQ(strip.entries()[*entry].tab, Tab::of(Section::deployments))
                        << "the keyboard is on " << strip.entries()[*entry].title.toStdString();
                    EXPECT_EQ(open.model.facets().navigation.section(), Section::deployments);
                    // The row also runs on machines without the accessibility bus. The rest of its
                    // checks then still count, and just the part about the spoken event is left
                    // out.
                    if (!ScreenReaderBus::installed())
                        return;
                    const auto told = seen.events.of(QAccessible::Focus, &strip);
                    EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                                            [&](const AccessibilityEvents::Event& event) {
                                                return event.child == static_cast<int>(*entry);
                                            }))
                        << "no focus event names the entry";
                },
            .screenReader = true};
    };
    // The connection card's "Change connection…" pressed from the keyboard, its "Cancel" showing.
    const auto changeConnection = [](bool github) {
        // Brings the card into the state from which Cancel can be pressed. The opening press is
        // made with the keyboard, so the card knows that a key started it and has to show the ring
        // again when it is cancelled.
        return [github](OpenPanel& open) {
            if (github)
                test::serveGitHub(open.harness);
            else
                test::serveVercel(open.harness, {{"a", "READY", "production", "main",
                                                  unixSeconds(open.harness.scheduler.now()) - 60}});
            open.model.facets().navigation.setLastIntegration(github ? SettingsConnection::github()
                                                                     : SettingsConnection::vercel());
            open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::integrations);
            ASSERT_TRUE(X11Session::waitUntil([&] {
                auto* card = open.find<ConnectionCardView>();
                return card != nullptr && card->configuration()->isVisible();
            }));
            X11Session::settle(200);
            ConnectionCardView* card = open.find<ConnectionCardView>();
            ASSERT_TRUE(pressFromKeyboard([&] { return card->changeButton(); }));
            ASSERT_TRUE(X11Session::waitUntil([&] { return card->cancelButton()->isVisible(); }));
            X11Session::settle(200);
        };
    };
    const auto cardButton = [](QPushButton* (ConnectionCardView::*button)() const) {
        // Takes the accessor of a button as a pointer to a member function, so one helper serves
        // Cancel and Change. The card is looked up at each call and null is given while there is
        // none.
        return [button](OpenPanel& open) -> QWidget* {
            auto* card = open.find<ConnectionCardView>();
            return card != nullptr ? (card->*button)() : nullptr;
        };
    };
    const auto changeInView = [](OpenPanel&, const Seen&) {
        EXPECT_TRUE(shownWhole(QApplication::focusWidget())) << "Change connection… is out of view";
    };
    // The list (or menu, or sheet) `control` opens with Space, closed with Esc: only it closes.
    // A list or menu opened with Space and closed with `keys` (Esc, or a choice made with Return):
    // the keyboard and its ring are back on the control that opened it, or, after a choice, on the
    // control shown in its place.
    const auto closeAList = [](const char* where, Section section, std::optional<SettingsPane> pane,
                               std::function<void(OpenPanel&)> prepare,
                               std::function<QWidget*(OpenPanel&)> control, std::vector<xcb_keysym_t> keys) {
        // The control that opened the list, to hold the keyboard again once it closes.
        auto opener = std::make_shared<QPointer<QWidget>>();
        // The last key tells the kind of ending: Return means an entry was chosen, anything else
        // that the list was closed without a choice. The two differ in which control must get the
        // focus back.
        const bool chosen = keys.back() == kReturn;
        return Row{
            .where = where,
            .section = section,
            .pane = pane,
            .prepare =
                [prepare, control, opener](OpenPanel& open) {
                    // The opener is remembered in a pointer shared between the functions of the
                    // row, since the row is copied and its functions run at different times. It is
                    // filled here and read again by `holder`.
                    if (prepare) {
                        prepare(open);
                        if (::testing::Test::HasFatalFailure())
                            return;
                    }
                    ASSERT_TRUE(X11Session::waitUntil([&] { return control(open) != nullptr; }));
                    *opener = control(open);
                    QWidget* from = *opener;
                    if (QApplication::focusWidget() != from) {
                        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == from; }));
                    }
                    X11Session::pressKey(kSpace);
                    // Two kinds of things can open. A list or menu is a popup window; a sheet is
                    // part of the panel and is noticed by the opener having lost the focus. Either
                    // is enough to go on.
                    ASSERT_TRUE(X11Session::waitUntil([&] {
                        return QApplication::activePopupWidget() != nullptr || !from->hasFocus();
                    })) << "Space opens nothing";
                    X11Session::settle(100);
                },
            .action =
                [keys](OpenPanel&) {
                    for (const xcb_keysym_t key : keys)
                        X11Session::pressKey(key);
                },
            .holder = [opener, control, chosen](OpenPanel& open) -> QWidget* {
                // After Escape the very same control must have the focus, so the remembered one is
                // returned. After a choice the page may have been made anew, so the control is
                // looked up again and its successor is accepted.
                return chosen ? control(open) : opener->data();
            },
            .also =
                [](OpenPanel& open, const Seen&) {
                    // Both conditions together say that the key was used once. Escape reaching the
                    // panel as well would close it, and a list still open would mean the key went
                    // somewhere else.
                    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list is still open";
                    EXPECT_TRUE(open.controller->panel().isVisible()) << "the key closed the panel as well";
                }};
    };
    const auto escapeInAList =
        [closeAList](const char* where, Section section, std::optional<SettingsPane> pane,
                     std::function<void(OpenPanel&)> prepare, std::function<QWidget*(OpenPanel&)> control) {
            return closeAList(where, section, pane, std::move(prepare), std::move(control), {kEscape});
        };
    // Whether an open note's language picker shows.
    const auto languageShown = [notesView](OpenPanel& open) {
        NotesView* view = notesView(open);
        return view != nullptr && view->languagePicker() != nullptr && view->languagePicker()->isVisible();
    };
    // A saved note open, its language picker shown.
    const auto openANote = [notesView, languageShown](OpenPanel& open) {
        // After saving, the note may open by itself. It is given half a second for that; otherwise
        // its entry in the list is clicked. Either way the function ends with the language picker
        // visible.
        ASSERT_TRUE(open.model.addSnippet("Deploy steps"));
        if (!X11Session::waitUntil([&] { return languageShown(open); }, 500)) {
            ASSERT_FALSE(notesView(open)->noteEntriesInOrder().empty());
            notesView(open)->noteEntriesInOrder().front()->click();
        }
        ASSERT_TRUE(X11Session::waitUntil([&] { return languageShown(open); }));
    };
    // A key in the notes list with two saved notes, pressed on Scratchpad or on the entry drawn last.
    const auto notesListKey = [notesView](const char* where, xcb_keysym_t key, bool fromLast,
                                          std::function<QWidget*(OpenPanel&)> holder) {
        // Builds a row for one key in the notes list. Two notes and the scratchpad give three
        // entries, enough for "next" and "last" to be different from each other.
        return Row{.where = where,
                   .section = Section::notes,
                   .prepare =
                       [](OpenPanel& open) {
                           ASSERT_TRUE(open.model.addSnippet("Deploy steps"));
                           ASSERT_TRUE(open.model.addSnippet("Release checklist"));
                           X11Session::settle(100);
                       },
                   .from = [notesView, fromLast](OpenPanel& open) -> QWidget* {
                       NotesView* view = notesView(open);
                       // Null until both notes are listed, so the walk waits before it looks for
                       // the start. Taking the last entry earlier could give one that is not the
                       // last a moment later.
                       if (view == nullptr || view->noteEntriesInOrder().size() < 2)
                           return nullptr;
                       return fromLast ? static_cast<QWidget*>(view->noteEntriesInOrder().back())
                                       : view->scratchpadEntry();
                   },
                   .action = [key](OpenPanel&) { X11Session::pressKey(key); },
                   .holder = std::move(holder)};
    };
    // Delete… on the first of `notes` saved notes, shown, then the confirmation's Delete.
    const auto noteDeleted = [notesView](const char* where, int notes) {
        // Builds a row that deletes the first of some notes. With two notes one entry remains
        // afterwards, with one note none does, and the scratchpad takes over. The number is used
        // for making the notes, for waiting for them and for recognising that one is gone.
        return Row{.where = where,
                   .section = Section::notes,
                   .prepare =
                       [notesView, notes](OpenPanel& open) {
                           for (int note = 0; note < notes; ++note)
                               ASSERT_TRUE(open.model.addSnippet("Note " + std::to_string(note + 1)));
                           ASSERT_TRUE(X11Session::waitUntil([&] {
                               NotesView* view = notesView(open);
                               return view != nullptr &&
                                      view->noteEntriesInOrder().size() == static_cast<std::size_t>(notes);
                           }));
                           // The first entry as drawn is opened, so the note being deleted is
                           // known by its place in the list and not by its title, whose position
                           // depends on the sorting.
                           notesView(open)->noteEntriesInOrder().front()->click();
                           ASSERT_TRUE(X11Session::waitUntil([&] {
                               NotesView* view = notesView(open);
                               return view->deleteButton() != nullptr && view->deleteButton()->isVisible();
                           }));
                           QWidget* remove = notesView(open)->deleteButton();
                           ASSERT_TRUE(
                               OpenPanel::tabUntil([&](QWidget* focused) { return focused == remove; }));
                           X11Session::pressKey(kSpace);
                           ASSERT_TRUE(X11Session::waitUntil([&] {
                               ConfirmationSheet* sheet = notesView(open)->deleteConfirmation();
                               return sheet != nullptr && sheet->isVisible();
                           }));
                       },
                   // The sheet opens on Cancel; Delete is a deliberate choice.
                   .from = [notesView](OpenPanel& open) -> QWidget* {
                       NotesView* view = notesView(open);
                       ConfirmationSheet* sheet = view != nullptr ? view->deleteConfirmation() : nullptr;
                       return sheet != nullptr ? sheet->destructiveButton() : nullptr;
                   },
                   .action =
                       [notes](OpenPanel& open) {
                           X11Session::pressKey(kSpace);
                           // With two notes the model has to come down to one, with one note to
                           // none. Waiting for the model and not for the sheet makes sure the
                           // deletion really happened.
                           ASSERT_TRUE(X11Session::waitUntil([&] {
                               return open.model.facets().notes.snippets().size() ==
                                      static_cast<std::size_t>(notes - 1);
                           }));
                       },
                   .holder = [notesView](OpenPanel& open) -> QWidget* {
                       NotesView* view = notesView(open);
                       if (view == nullptr)
                           return nullptr;
                       // The entry marked as selected is the one for what is shown now. If none
                       // is, the scratchpad is showing, so its entry is the expected place. The
                       // row thereby does not prescribe which note follows a deleted one.
                       for (ListEntry* entry : view->noteEntriesInOrder())
                           if (entry->isSelected())
                               return entry;
                       return view->scratchpadEntry();
                   }};
    };
    // Something was told to a screen reader.
    const auto heard = [](OpenPanel& open, const Seen&) {
        // Reads the last message kept for the panel, which exists even without a screen reader. It
        // asks that something was said and leaves the wording open.
        EXPECT_FALSE(Announcer::lastMessage(&open.controller->panel()).isEmpty()) << "nothing is announced";
    };
    // The project connected to `kinds` (no key needed where nothing is read).
    const auto connectKinds = [](std::vector<IntegrationKind> kinds) {
        // The kinds are copied into the function. `updateProject` gets them by reference, which is
        // fine as it uses them during the call.
        return [kinds](OpenPanel& open) {
            ASSERT_TRUE(open.model.updateProject(false, [&kinds](WorkspaceProject& project) {
                for (const IntegrationKind kind : kinds)
                    setConnected(project, kind, true, "");
            }));
            X11Session::settle(100);
        };
    };
    // Space, then Return, on a page's Refresh: each refreshes (the session is asked again) and
    // leaves the keyboard on Refresh once the refresh ended, so the next press acts again.
    const auto refreshTwice = [](std::function<QAbstractButton*(OpenPanel&)> refresh,
                                 std::function<std::size_t(OpenPanel&)> requests,
                                 std::function<void(OpenPanel&)> serve) {
        // Two presses, because the failure to be caught shows at the second: if the first one left
        // the focus elsewhere when the button was disabled, the next key no longer refreshes. Each
        // round measures the requests anew.
        return [refresh, requests, serve](OpenPanel& open) {
            for (const xcb_keysym_t key : {kSpace, kReturn}) {
                if (serve)
                    serve(open);
                const std::size_t before = requests(open);
                X11Session::pressKey(key);
                // Two things are awaited together. A new request shows that the press had an
                // effect, and the button being enabled again shows that the refresh has ended. The
                // button alone would be enabled at the very start too.
                ASSERT_TRUE(X11Session::waitUntil(
                    [&] { return requests(open) > before && refresh(open)->isEnabled(); }, 3000))
                    << (key == kSpace ? "Space" : "Return, the second press,")
                    << " does not refresh; the keyboard is on " << focusedName();
                X11Session::settle(150);
            }
        };
    };
    const auto githubRefresh = [](OpenPanel& open) -> QAbstractButton* {
        auto* view = open.find<GitHubPageView>();
        return view != nullptr ? view->refreshButton() : nullptr;
    };
    const auto deploysRefresh = [](OpenPanel& open) -> QAbstractButton* {
        auto* view = open.find<DeploymentsView>();
        return view != nullptr ? view->refreshButton() : nullptr;
    };
    const auto integrationRefresh = [integrationDetail](OpenPanel& open) -> QAbstractButton* {
        IntegrationDetailView* view = integrationDetail(open);
        // This view keeps its Refresh while it is hidden, so the visibility has to be asked. The
        // two pages above give the button whenever the view exists.
        return view != nullptr && view->refreshButton()->isVisible() ? view->refreshButton() : nullptr;
    };
    const auto integrationRequests = [](OpenPanel& open) {
        return std::static_pointer_cast<test::FakeHttpSession>(open.harness.integrationSession)
            ->requests()
            .size();
    };
    // The tab of `kind` on the category page shown, or null.
    const auto providerTab = [](IntegrationKind kind) {
        return [kind](OpenPanel& open) -> QWidget* {
            auto* category = open.find<CategoryView>();
            return category != nullptr ? category->tab(ConnectedProvider::of(kind)) : nullptr;
        };
    };
    // The sidebar layout, with a tool of every category connected: twelve sections in its list.
    const auto twelveSections = [connectKinds](OpenPanel& open) {
        // The helper gives a function, which is called on the spot here. One service of each
        // category is connected, so that each category shows as a section and the list becomes
        // longer than the compact sidebar.
        connectKinds({IntegrationKind::gitlab, IntegrationKind::sentry, IntegrationKind::supabase,
                      IntegrationKind::stripe, IntegrationKind::linear, IntegrationKind::agents})(open);
        open.model.facets().settings.setNavigationStyle(NavigationStyle::sidebar);
        ASSERT_TRUE(X11Session::waitUntil([&] {
            return shownStrip(open).style() == TabStrip::Style::sidebar &&
                   shownStrip(open).entries().size() >= 12;
        })) << "the sidebar lists "
            << shownStrip(open).entries().size() << " sections";
    };
    // The entry the keyboard is on shows whole in the sidebar's list, and is entry `index`.
    const auto sidebarEntryShows = [](std::function<std::size_t(const TabStrip&)> index) {
        // The expected index is worked out from the strip when the check runs, as the number of
        // entries is not known while the table is built. First the entry itself is checked, then
        // its place on screen.
        return [index](OpenPanel& open, const Seen&) {
            TabStrip& strip = shownStrip(open);
            const auto entry = strip.keyboardEntry();
            ASSERT_TRUE(entry.has_value());
            EXPECT_EQ(*entry, index(strip));
            // A widget in a `QScrollArea` is a child of the viewport, and the viewport is a child
            // of the area; hence two steps up. If the strip were wrapped once more, the cast would
            // give null and the assertion below would say so.
            const auto* area = qobject_cast<const QScrollArea*>(strip.parentWidget()->parentWidget());
            ASSERT_NE(area, nullptr);
            // The entry is not a widget, so its rectangle comes from the strip and is carried over
            // into the viewport's coordinates. It is rounded outwards to whole points first, so an
            // entry cut off by a fraction counts as cut off.
            const QRect shown(
                strip.mapTo(area->viewport(), strip.entryRect(*entry).toAlignedRect().topLeft()),
                strip.entryRect(*entry).toAlignedRect().size());
            EXPECT_TRUE(area->viewport()->rect().contains(shown))
                << "the entry \"" << strip.entries()[*entry].title.toStdString() << "\" lies at " << shown.y()
                << ", outside the list's " << area->viewport()->height() << " points";
        };
    };
    // Remove… pressed from the keyboard on the Projects pane, its confirmation open.
    const auto askToRemove = [](OpenPanel& open) {
        // Used as preparation by rows whose subject is the confirmation. It ends with the sheet
        // visible, and the row then walks to the confirming button by Tab.
        QPushButton* remove = open.find<ProjectsPaneView>()->removeProjectButton();
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == remove; }));
        X11Session::pressKey(kReturn);
        ASSERT_TRUE(X11Session::waitUntil(
            [&] { return open.find<SettingsScreenView>()->confirmationSheet()->isVisible(); }));
    };
    const auto removalConfirm = [](OpenPanel& open) -> QWidget* {
        return open.find<SettingsScreenView>()->confirmationSheet()->destructiveButton();
    };
    // Space on the confirmation's Confirm, until another project is the active one.
    const auto confirmRemoval = [](OpenPanel& open) {
        // The name of the active project is taken before the press. Another name afterwards means
        // that the removal went through and a different project was made active, which is also
        // when the pane is built for that one.
        const std::string removed = open.model.workspace().selected().name;
        X11Session::pressKey(kSpace);
        ASSERT_TRUE(X11Session::waitUntil([&] { return open.model.workspace().selected().name != removed; }));
    };
    const auto firstOfProjects = [](OpenPanel& open) -> QWidget* {
        auto* pane = open.find<ProjectsPaneView>();
        return pane != nullptr ? FocusMemory::firstTabStopIn(pane) : nullptr;
    };
    // "New project" clicked in the switcher's menu.
    const auto newProjectFromTheSwitcher = [](OpenPanel& open) {
        // The pointer is used for both clicks, so the focus is left in the page the whole time.
        // The number of projects is taken first and tells at the end that one was added.
        const std::size_t before = open.model.workspace().projects().size();
        ProjectSwitcher* switcher = shownSwitcher(open);
        ASSERT_NE(switcher, nullptr);
        X11Session::click(switcher->mapToGlobal(switcher->rect().center()));
        ASSERT_TRUE(X11Session::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        X11Session::settle(100);
        // The open menu is taken from the application. The entry is found by its label, in
        // English, and clicked at the centre of the place the menu gives for it.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> entries = menu->actions();
        const auto made = std::find_if(entries.begin(), entries.end(),
                                       [](const QAction* entry) { return entry->text() == "New project"; });
        ASSERT_NE(made, entries.end());
        X11Session::click(menu->mapToGlobal(menu->actionGeometry(*made).center()));
        ASSERT_TRUE(X11Session::waitUntil([&] {
            return QApplication::activePopupWidget() == nullptr &&
                   open.model.workspace().projects().size() > before;
        }));
    };
    // The settings list's entry for `pane`.
    const auto settingsEntry = [](SettingsPane pane) {
        // The entry is found by its pane and not by its position, and has to be visible. Null
        // while the screen is being rebuilt lets the walk wait for it.
        return [pane](OpenPanel& open) -> QWidget* {
            auto* screen = open.find<SettingsScreenView>();
            if (screen == nullptr)
                return nullptr;
            for (SettingsSidebarItem* item : screen->sidebarItems())
                if (item->pane() == pane && item->isVisible())
                    return item;
            return nullptr;
        };
    };
    // Settings left on another page, then "Project settings…": the Projects pane, asked for.
    const auto projectSettingsFromAnotherPage = [](OpenPanel& open) {
        // Leaving for another page and coming back is the point: the request for the pane is made
        // while Settings is not shown. The rows using this then check that the pane asked for
        // outlives a change of project.
        open.model.navigate(Section::focus);
        X11Session::settle(100);
        open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::projects);
        open.model.navigate(Section::settings);
        ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<ProjectsPaneView>() != nullptr; }));
    };
    // Settings → Integrations on a connected Linear, "Replace key…" pressed from the keyboard, the
    // form it opens settled.
    const auto replaceLinearsKey = [integrationDetail](OpenPanel& open) {
        // Goes through the real button, so that the form is open in the way a user would have it:
        // from the keyboard, with the configuration replaced. The appearance of Cancel marks the
        // form as ready.
        ASSERT_TRUE(open.model.updateProject(false, [](WorkspaceProject& project) {
            setConnected(project, IntegrationKind::linear, true, "");
        }));
        open.model.facets().navigation.setLastIntegration(SettingsConnection::of(IntegrationKind::linear));
        open.model.facets().navigation.setSettingsPaneRequest(SettingsPane::integrations);
        ASSERT_TRUE(X11Session::waitUntil(
            [&] { return integrationDetail(open) != nullptr && integrationDetail(open)->configuration(); }));
        X11Session::settle(200);
        ASSERT_TRUE(pressFromKeyboard(
            [&] { return shownButton(integrationDetail(open)->configuration(), "Replace key\u2026"); }));
        ASSERT_TRUE(
            X11Session::waitUntil([&] { return shownButton(integrationDetail(open), "Cancel") != nullptr; }));
        X11Session::settle(200);
    };
    // Space, then Return, on a page's Refresh, shown once `prepare` ran.
    const auto refreshRow = [refreshTwice](const char* where, Section section,
                                           std::function<void(OpenPanel&)> prepare,
                                           std::function<QAbstractButton*(OpenPanel&)> refresh,
                                           std::function<std::size_t(OpenPanel&)> requests,
                                           std::function<void(OpenPanel&)> serve) {
        // Ties the helpers for refreshing together into a row. The arguments are what differs
        // between the pages: how to get there, which button, how to count the requests, and what
        // to answer.
        return Row{.where = where,
                   .section = section,
                   .prepare = std::move(prepare),
                   .from = [refresh](OpenPanel& open) -> QWidget* {
                       // Null as long as the button is disabled. The page reads its data when it
                       // opens, and a button that is disabled for that time could not be reached
                       // by Tab.
                       QAbstractButton* button = refresh(open);
                       return button != nullptr && button->isEnabled() ? button : nullptr;
                   },
                   .action = refreshTwice(refresh, std::move(requests), std::move(serve)),
                   .holder = [refresh](OpenPanel& open) -> QWidget* { return refresh(open); },
                   // While the refresh runs the keyboard waits on its status line; a screen reader
                   // hears no line that cannot act, only the Refresh it comes back to.
                   .also =
                       [](OpenPanel&, const Seen& seen) {
                           // Looks at the recorded focus events for widgets that Tab would not
                           // stop at. A status line may hold the focus while the refresh runs, but
                           // it should not be spoken as if the user could act on it. Events whose
                           // object is gone are passed over.
                           for (const AccessibilityEvents::Event& event : seen.events.all()) {
                               const auto* widget = qobject_cast<const QWidget*>(event.alive.data());
                               if (event.type == QAccessible::Focus && widget != nullptr &&
                                   (widget->focusPolicy() & Qt::TabFocus) == 0)
                                   ADD_FAILURE() << "a screen reader heard the keyboard on "
                                                 << event.name.toStdString() << ", which Tab never reaches";
                           }
                       },
                   .screenReader = true};
    };
    // The integration form's Cancel, and the configuration's "Replace key…" it gives the keyboard to.
    const auto formsCancel = [integrationDetail](OpenPanel& open) -> QWidget* {
        return shownButton(integrationDetail(open), "Cancel");
    };
    const auto replaceKeyButton = [integrationDetail](OpenPanel& open) -> QWidget* {
        IntegrationDetailView* view = integrationDetail(open);
        // Searched in the configuration alone, since the form's buttons are in the same view.
        // Without a configuration the answer is null and the row waits.
        return view != nullptr && view->configuration() != nullptr
                   ? shownButton(view->configuration(), "Replace key\u2026")
                   : nullptr;
    };
    // GitHub's last read failed, seen from the Focus page: the header's pill offers the failing page.
    const auto githubFailed = [](OpenPanel& open) {
        // First the ordinary answers, then one failing answer tied to the address of the pull
        // requests, then a refresh to fetch it. The pill in the header becomes visible once that
        // read has failed, and this is the state the rows start from.
        test::serveGitHub(open.harness);
        open.harness.githubSession->enqueueFor(
            "https://api.github.com/repos/quillbrook-test/panel/pulls?state=open&sort=updated&per_page=20",
            HttpResponse{500, {}, "{}"});
        test::githubView(open.model).refresh();
        ASSERT_TRUE(X11Session::waitUntil(
            [&] { return open.controller->rootView().header()->attention()->isVisible(); }));
        X11Session::settle(200);
    };
    const auto errorPill = [](OpenPanel& open) -> QWidget* {
        QWidget* pill = open.controller->rootView().header()->attention();
        return pill->isVisible() ? pill : nullptr;
    };
    // The failing page's first control, where the keyboard in a page lands as another page opens.
    const auto failingPagesFirst = [](OpenPanel& open) -> QWidget* {
        // Null as long as another section is shown, so a pill that did not open the page fails
        // with "not shown" and not with a misleading control of the old page.
        if (open.model.facets().navigation.section() != Section::github)
            return nullptr;
        return FocusMemory::firstTabStopIn(open.find<ContentArea>()->page());
    };
    // The keyring worker of a row whose keyring answers only when told.
    const auto heldKeyring = [](OpenPanel& open) -> test::HeldExecutor& {
        // The cast is right just for rows with `keyringHeld`, where `walk` passes such an executor
        // to the panel. Calling it in another row would treat a different object as this type.
        return static_cast<test::HeldExecutor&>(*open.harness.keyringWorker);
    };
    // The page of `kind`, the one service of its section (or on a tab of its own, `ownTab`), with
    // "Connection…" pressed from the keyboard: its form open.
    const auto kindsConnectionOpen = [integrationDetail](IntegrationKind kind, bool ownTab) {
        return [integrationDetail, kind, ownTab](OpenPanel& open) {
            // Connects one kind, opens its page and then its form. With `ownTab` the kind gets a
            // tab of its own and not a place under its category, so that the page that will vanish
            // is of the other sort.
            ASSERT_TRUE(open.model.updateProject(
                false, [kind](WorkspaceProject& project) { setConnected(project, kind, true, ""); }));
            if (ownTab)
                open.model.setOwnTab(kind, true);
            open.model.facets().navigation.navigate(ConnectedProvider::of(kind));
            // A function, as the button is asked for several times: to wait for it, and at each
            // Tab on the way to it. It is null while the button is hidden.
            const auto edit = [&]() -> QWidget* {
                IntegrationDetailView* view = integrationDetail(open);
                return view != nullptr && view->editButton()->isVisible() ? view->editButton() : nullptr;
            };
            ASSERT_TRUE(X11Session::waitUntil([&] { return edit() != nullptr; }));
            X11Session::settle(150);
            ASSERT_TRUE(pressFromKeyboard(edit));
            ASSERT_TRUE(X11Session::waitUntil([&] {
                IntegrationDetailView* view = integrationDetail(open);
                return view != nullptr && view->form()->isVisible();
            }));
            X11Session::settle(150);
        };
    };
    const auto formsDisconnect = [](OpenPanel& open) -> QWidget* {
        auto* form = open.find<IntegrationConnectFormView>();
        return form != nullptr ? shownButton(form, "Disconnect") : nullptr;
    };
    // Space on Disconnect, until the connection of `kind` is gone; a keyring answering `late` does
    // so once the page has shown for a while that it waits.
    const auto disconnectKind = [heldKeyring](IntegrationKind kind, bool late) {
        return [heldKeyring, kind, late](OpenPanel& open) {
            // The reference to the provider is taken before the key and used after the page is
            // gone, so the answer comes from the model. With `late` the keyring is held back: the
            // press is seen as "disconnecting", the focus is examined during the wait, and then
            // the answer is released.
            ProviderView& provider = open.model.facets().provider(ConnectedProvider::of(kind));
            X11Session::pressKey(kSpace);
            if (late) {
                ASSERT_TRUE(X11Session::waitUntil([&] { return provider.disconnecting(); }));
                X11Session::settle(300);
                EXPECT_TRUE(test::keyboardOnAControl(*open.controller)) << "while the keyring is asked";
                heldKeyring(open).releaseAll();
            }
            ASSERT_TRUE(X11Session::waitUntil([&] { return !provider.connected(); }, 3000));
        };
    };
    // While the keyring answers, the form closed and the page still shown, the keyboard waits on
    // the page's first control.
    const auto waitsOnThePage = [integrationDetail](OpenPanel& open) -> QWidget* {
        IntegrationDetailView* view = integrationDetail(open);
        return view != nullptr ? view->refreshButton() : nullptr;
    };
    // The page shown now: where the keyboard lands as it enters it.
    const auto nextPagesFirst = [](OpenPanel& open) -> QWidget* {
        auto* area = open.find<ContentArea>();
        // `entryIn` and not the first stop is asked, because a page may choose where one enters
        // it, such as the chosen tab of a category.
        return area != nullptr && area->page() != nullptr ? FocusMemory::entryIn(area->page()) : nullptr;
    };
    const auto showsSection = [](Section section) {
        return [section](OpenPanel& open, const Seen&) {
            // Besides the section, no tool tab may be selected. A service with a tab of its own is
            // shown through that tab, so the section alone would not tell that it has been left.
            EXPECT_EQ(open.model.facets().navigation.section(), section);
            EXPECT_EQ(open.model.facets().navigation.toolTab(), std::nullopt);
        };
    };
    // Payments' page of the active project (Stripe's), which the project made before it lacks.
    const auto paymentsOfOneProject = [connectKinds](OpenPanel& open) {
        // Adding a project also switches to it, so the first one is selected again before the
        // connection is made. Stripe is thus connected in the first project and not in "second",
        // and Payments' page has no counterpart there.
        const Uuid first = open.model.workspace().selectedID();
        ASSERT_TRUE(open.model.addProject("second"));
        open.model.selectProject(first);
        connectKinds({IntegrationKind::stripe})(open);
        open.model.navigate(Section::payments);
        ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<IntegrationDetailView>() != nullptr; }));
        X11Session::settle(150);
    };
    // The switcher's menu opened with the pointer or the keys (Space on the switcher).
    const auto openTheProjectMenu = [](bool byKeys) {
        return [byKeys](OpenPanel& open) {
            // The way the menu is opened decides where the focus belongs afterwards. With Space it
            // was on the switcher, with the pointer it stays in the page, so the two rows expect
            // different places.
            ProjectSwitcher* switcher = shownSwitcher(open);
            ASSERT_NE(switcher, nullptr);
            if (byKeys)
                X11Session::pressKey(kSpace);
            else
                X11Session::click(switcher->mapToGlobal(switcher->rect().center()));
            ASSERT_TRUE(X11Session::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
            X11Session::settle(100);
        };
    };
    // The project "second" chosen in the open menu, with the pointer or the keys.
    const auto chooseTheSecondProject = [](bool byKeys) {
        return [byKeys](OpenPanel& open) {
            // The menu has to be open already, which `prepare` sees to. The choice of the project
            // is in the action, so that it is recorded, while the opening is not.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            const QList<QAction*> entries = menu->actions();
            const auto second = std::find_if(entries.begin(), entries.end(),
                                             [](const QAction* entry) { return entry->text() == "second"; });
            ASSERT_NE(second, entries.end());
            if (byKeys) {
                // The menu's entries take the keyboard as the arrows move: chosen with Return once
                // on its entry.
                ASSERT_EQ(menu->activeAction(), *second);
                // The arrows were pressed during the preparation and have brought the menu to this
                // entry. The action is thereby a single key, as the rules for a row assume.
                X11Session::pressKey(kReturn);
            } else {
                X11Session::click(menu->mapToGlobal(menu->actionGeometry(*second).center()));
            }
            ASSERT_TRUE(
                X11Session::waitUntil([&] { return open.model.workspace().selected().name == "second"; }));
        };
    };
    std::vector<Row> rows{
        {.where = "the panel's first opening",
         .section = Section::overview,
         .action = [](OpenPanel&) {},
         .holder = [](OpenPanel& open) -> QWidget* {
             return open.controller->rootView().header()->switcher();
         },
         .keyed = false},
        {.where = "GitHub's page, Ctrl+3",
         .section = Section::github,
         .from = firstOfPage,
         .action = press('3', {kControl}),
         .holder = firstOfPage},
        {.where = "Deploys' page, Ctrl+2",
         .section = Section::deployments,
         .from = firstOfPage,
         .action = press('2', {kControl}),
         .holder = firstOfPage},
        {.where = "Deploys' page, Ctrl+1",
         .section = Section::deployments,
         .from = firstOfPage,
         .action = press('1', {kControl}),
         .holder = firstOfPage},
        {.where = "the page's last control, Tab into the tab strip",
         .section = Section::focus,
         .prepare =
             [](OpenPanel& open) {
                 ASSERT_TRUE(
                     OpenPanel::tabUntil([&](QWidget* focused) { return focused == &tabStrip(open); }));
                 // Shift+Tab from the strip goes to the control before it, whichever that is on
                 // this page. The row can then press Tab from the page's last control without
                 // having to name it.
                 X11Session::pressKey(kTab, {kShift});
             },
         .action = press(kTab),
         .holder = [](OpenPanel& open) -> QWidget* { return &tabStrip(open); },
         .also =
             [](OpenPanel& open, const Seen& seen) {
                 if (!ScreenReaderBus::installed())
                     return;
                 // A screen reader lands on the chosen entry, not on the list around it.
                 const auto entry = tabStrip(open).keyboardEntry();
                 // The strip as a widget already has to hold the focus for the row to pass. What
                 // is added here is the entry: the event must carry its index, as an event about
                 // the strip alone would leave the user without the name of the tab.
                 ASSERT_TRUE(entry.has_value());
                 const auto told = seen.events.of(QAccessible::Focus, &tabStrip(open));
                 EXPECT_TRUE(std::any_of(told.begin(), told.end(),
                                         [&](const AccessibilityEvents::Event& event) {
                                             return event.child == static_cast<int>(*entry);
                                         }))
                     << "no focus event names the entry";
             },
         .screenReader = true},
        {.where = "the tab strip in Sections, Ctrl+Left",
         .section = Section::settings,
         .pane = SettingsPane::sections,
         .from = [](OpenPanel& open) -> QWidget* { return &tabStrip(open); },
         .action = press(kLeft, {kControl}),
         .holder = [](OpenPanel& open) -> QWidget* { return &tabStrip(open); },
         .also = notScrolled},
        {.where = "Sections' Reset order",
         .section = Section::settings,
         .pane = SettingsPane::sections,
         .from = [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<SectionsPaneView>();
             return pane != nullptr && pane->resetOrderButton()->isVisible() ? pane->resetOrderButton()
                                                                             : nullptr;
         },
         .action = press(kSpace),
         .holder = [](OpenPanel& open) -> QWidget* {
             // Resetting makes the button useless, so it goes away and cannot keep the focus. The
             // pane's first control is where it has to go, and the pane must not scroll while that
             // happens.
             auto* pane = open.find<SectionsPaneView>();
             return pane != nullptr ? FocusMemory::firstTabStopIn(pane) : nullptr;
         },
         .also = notScrolled},
        {.where = "Notifications' Enable…",
         .section = Section::settings,
         .pane = SettingsPane::notifications,
         .from = [](OpenPanel& open) -> QWidget* {
             // The button counts once it is enabled, which depends on the notification service
             // having found a server. The row therefore starts a fake one.
             auto* pane = open.find<NotificationsPaneView>();
             return pane != nullptr && pane->enableButton()->isEnabled() ? pane->enableButton() : nullptr;
         },
         .action = press(kSpace),
         .holder = [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<NotificationsPaneView>();
             // The switch takes the place of the button when notifications are on. The cast gives
             // both sides of the conditional the same type.
             return pane != nullptr ? static_cast<QWidget*>(pane->enabledSwitch()) : nullptr;
         },
         .also = notScrolled,
         .notificationServer = true},
        {.where = "Return on a note in the notes list",
         .section = Section::notes,
         .prepare = [](OpenPanel& open) { ASSERT_TRUE(open.model.addSnippet("Deploy steps")); },
         .from = [notesView](OpenPanel& open) -> QWidget* {
             NotesView* view = notesView(open);
             return view != nullptr && !view->noteEntriesInOrder().empty()
                        ? view->noteEntriesInOrder().front()
                        : nullptr;
         },
         .action = press(kReturn),
         .holder = [notesView](OpenPanel& open) -> QWidget* {
             NotesView* view = notesView(open);
             return view != nullptr && !view->noteEntriesInOrder().empty()
                        ? view->noteEntriesInOrder().front()
                        : nullptr;
         },
         .also =
             [notesView](OpenPanel& open, const Seen&) {
                 // The focus staying on the entry could also mean that Return did nothing. The
                 // scratchpad no longer being shown proves that the note was opened.
                 EXPECT_FALSE(notesView(open)->showsScratchpad()) << "the note is open";
             }},
        {.where = "Tab in the note's editor",
         .section = Section::notes,
         .from = [notesView](OpenPanel& open) -> QWidget* {
             NotesView* view = notesView(open);
             return view != nullptr ? &view->editorFrame()->editor() : nullptr;
         },
         .action = press(kTab),
         .holder = [notesView](OpenPanel& open) -> QWidget* {
             NotesView* view = notesView(open);
             // The expected control is worked out from the focus chain at the time of the check
             // and not named, so the row states the rule "one step on" and stays right when the
             // page's layout changes.
             return view != nullptr ? nextStopAfter(&view->editorFrame()->editor()) : nullptr;
         },
         .also =
             [](OpenPanel& open, const Seen&) {
                 EXPECT_EQ(open.model.note().find('\t'), std::string::npos) << "a tab was typed";
             }},
        {.where = "GitHub's Create repository, made",
         .section = Section::github,
         .prepare = nameANewRepository(false),
         .from = [githubForm](OpenPanel& open) -> QWidget* { return githubForm(open)->createButton(); },
         .action = press(kSpace),
         // The panel closes and the repository field holds the new repository.
         .holder = [githubForm](OpenPanel& open) -> QWidget* {
             // The form replaces the name by the new repository in its main field, which is what
             // the user needs next. The creation panel with the pressed button has gone by then.
             return githubForm(open)->repositoryField()->editor();
         },
         // The name field, beside the outcome while the repository is made.
         .waitsOn = [githubForm](OpenPanel& open) -> QWidget* {
             // Named as the waiting place because it is hidden together with the panel when the
             // creation succeeds. Without this exception the trail would report it as a control on
             // its way out.
             return githubForm(open)->newNameField()->editor();
         }},
        {.where = "GitHub's Create repository, refused",
         .section = Section::github,
         .prepare = nameANewRepository(true),
         .from = [githubForm](OpenPanel& open) -> QWidget* { return githubForm(open)->createButton(); },
         .action = press(kSpace),
         // The panel stays with its name, to be mended.
         .holder = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open)->newNameField()->editor();
         }},
        {.where = "Esc in GitHub's New repository panel: that panel folds, the keyboard on its button",
         .section = Section::github,
         .prepare = nameANewRepository(false),
         .from = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open)->newNameField()->editor();
         },
         .action = press(kEscape),
         .holder = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open) != nullptr ? githubForm(open)->creatorButton() : nullptr;
         },
         .also =
             [githubForm](OpenPanel& open, const Seen&) {
                 // Three things tell a folded panel from a closed one: the whole panel is still
                 // expanded, the name field is hidden, and the button has its ordinary label
                 // again.
                 ASSERT_TRUE(open.model.facets().panel.isExpanded()) << "Esc closed the whole panel";
                 ASSERT_NE(githubForm(open), nullptr);
                 EXPECT_FALSE(githubForm(open)->newNameField()->isVisible());
                 EXPECT_EQ(githubForm(open)->creatorButton()->text(),
                           ViewText::localized("New repository\u2026"));
             }},
        {.where = "Return in Deploys' token field before any project: its projects are loaded",
         .section = Section::deployments,
         .prepare =
             [vercelForm](OpenPanel& open) {
                 VercelConnectFormView* form = vercelForm(open);
                 ASSERT_NE(form, nullptr);
                 form->tokenField()->editor()->setFocus(Qt::OtherFocusReason);
                 ASSERT_TRUE(X11Session::type("vercel_token_0123456789abcdef"));
                 ASSERT_TRUE(X11Session::waitUntil([&] { return form->loadButton()->isEnabled(); }));
                 // The row rests on this: with no project chosen, connecting is not possible, so
                 // Return in the token field has to mean something else. Were the button enabled,
                 // Return could connect and the row would test that.
                 ASSERT_FALSE(form->connectButton()->isEnabled());
             },
         .from = [vercelForm](OpenPanel& open) -> QWidget* {
             return vercelForm(open) != nullptr ? vercelForm(open)->tokenField()->editor() : nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 // The number of requests shows that Return loaded something. The focus alone
                 // would not, as it is expected to stay in the field either way.
                 const std::size_t before = open.harness.vercelSession->requests().size();
                 X11Session::pressKey(kReturn);
                 ASSERT_TRUE(X11Session::waitUntil([&] {
                     return open.harness.vercelSession->requests().size() > before;
                 })) << "nothing was loaded";
             },
         .holder = [vercelForm](OpenPanel& open) -> QWidget* {
             return vercelForm(open) != nullptr ? vercelForm(open)->tokenField()->editor() : nullptr;
         }},
        {.where = "Deploys' Add, added",
         .section = Section::deployments,
         .prepare = typeAProject(false),
         .from = [vercelForm](OpenPanel& open) -> QWidget* { return vercelForm(open)->addButton(); },
         .action = press(kSpace),
         // The field empties and "Add" waits for the next project.
         .holder = [vercelForm](OpenPanel& open) -> QWidget* {
             return vercelForm(open)->projectField()->editor();
         }},
        {.where = "Deploys' Add, ticked already",
         .section = Section::deployments,
         .prepare = typeAProject(true),
         .from = [vercelForm](OpenPanel& open) -> QWidget* { return vercelForm(open)->addButton(); },
         .action = press(kSpace),
         .holder = [vercelForm](OpenPanel& open) -> QWidget* { return vercelForm(open)->addButton(); }},
        {.where = "Return on the setup's first screen: the project step's folder choice",
         .section = Section::overview,
         .setup = SetupStep::welcome,
         .action = press(kReturn),
         .holder = named("Create a new folder"),
         .also = counter("2/9")},
        {.where = "Return in the setup's project name: the GitHub step's first control, not Back",
         .section = Section::overview,
         .setup = SetupStep::project,
         .prepare =
             [](OpenPanel& open) {
                 // The field is found by its object name, and the visible one is taken, since the
                 // setup may hold other line edits. It is clicked with the pointer, so that the
                 // row starts as a user does who types a name without having used Tab.
                 QLineEdit* name = nullptr;
                 for (QLineEdit* editor : open.controller->rootView().findChildren<QLineEdit*>())
                     if (editor->objectName() == QStringLiteral("setupProjectName") && editor->isVisible())
                         name = editor;
                 ASSERT_NE(name, nullptr);
                 X11Session::click(name->mapToGlobal(name->rect().center()));
                 ASSERT_TRUE(X11Session::type("panel"));
             },
         .action = press(kReturn),
         .holder = firstOfStep,
         .also = counter("3/9")},
        {.where = "Return in the setup's project name, GitHub connected: the forward button, not Disconnect",
         .section = Section::overview,
         .setup = SetupStep::project,
         .prepare =
             [](OpenPanel& open) {
                 // The repository is put into the project before the name is typed. The next step
                 // then shows a connection that exists, whose first control would be Disconnect,
                 // and Return pressed once too often would undo it.
                 open.model.updateProject(
                     false, [](WorkspaceProject& project) { project.githubRepository = "acme/panel"; });
                 X11Session::settle(100);
                 QLineEdit* name = nullptr;
                 for (QLineEdit* editor : open.controller->rootView().findChildren<QLineEdit*>())
                     if (editor->objectName() == QStringLiteral("setupProjectName") && editor->isVisible())
                         name = editor;
                 ASSERT_NE(name, nullptr);
                 X11Session::click(name->mapToGlobal(name->rect().center()));
                 ASSERT_TRUE(X11Session::type("panel"));
             },
         .action = press(kReturn),
         .holder = [](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->forwardButton() : nullptr;
         },
         .also =
             [](OpenPanel& open, const Seen&) {
                 EXPECT_EQ(setupCounter(open), "3/9");
                 // The focus on the forward button is one half; the repository still being set is
                 // the other. It shows that Return did not fall through to a button of the new
                 // step.
                 EXPECT_EQ(open.model.workspace().selected().githubRepository, "acme/panel");
             }},
        {.where = "keypad Enter on the setup's chosen layout card: the card kept, the step kept",
         .section = Section::overview,
         .setup = SetupStep::layout,
         .from = chosenLayoutCard,
         .action = press(kKeypadEnter),
         .holder = chosenLayoutCard,
         .also = counter("7/9")},
        {.where = "Return on the overview's scratchpad card: the scratchpad's editor",
         .section = Section::overview,
         .from = named("Write in the scratchpad"),
         .action = press(kReturn),
         .holder = [](OpenPanel& open) -> QWidget* {
             // The expected control is on another page than the start. Until the notes view with
             // its editor exists the function gives null, and the row would fail as "not shown".
             auto* notes = open.find<NotesView>();
             return notes != nullptr && notes->editorFrame() != nullptr ? &notes->editorFrame()->editor()
                                                                        : nullptr;
         }},
        {.where = "Space on the setup's Back: the step before's first control",
         .section = Section::overview,
         .setup = SetupStep::layout,
         .from = [](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->backButton() : nullptr;
         },
         .action = press(kSpace),
         .holder = firstOfStep,
         .also = counter("6/9")},
        {.where = "an arrow and Space on the setup's service chips: the chip chosen",
         .section = Section::overview,
         .setup = SetupStep::integrations,
         .prepare =
             [tabTo](OpenPanel&) {
                 // From Linear the arrows go one to the right, back, and one further to the left,
                 // so the end is the neighbour before Linear, which is Stripe. Moving both ways
                 // checks that a move does not choose a chip; the Space in the action does that.
                 tabTo("Linear");
                 for (const xcb_keysym_t arrow : {kRight, kLeft, kLeft}) {
                     X11Session::pressKey(arrow);
                     X11Session::settle(150);
                 }
             },
         .action = press(kSpace),
         .holder = named("Stripe"),
         .also = counter("5/9")},
        {.where = "Tab from nothing on the setup's project step: the rail is one stop",
         .section = Section::overview,
         .setup = SetupStep::project,
         .prepare =
             [](OpenPanel&) {
                 // With no focus in the window, Tab begins at the window's first stop. The row can
                 // then count the presses from a known place.
                 if (QWidget* focused = QApplication::focusWidget())
                     focused->clearFocus();
             },
         .action =
             [](OpenPanel&) {
                 // Three presses have to be enough to get to the step's first control. Were the
                 // steps of the rail separate stops, the third press would still be inside the
                 // rail.
                 for (int tab = 0; tab < 3; ++tab)
                     X11Session::pressKey(kTab);
             },
         .holder = named("Create a new folder"),
         .also = counter("2/9")},
        {.where = "Return on Verify in the setup's GitHub step, refused: the checklist, its ring shown",
         .section = Section::overview,
         .setup = SetupStep::github,
         .prepare = typeARepositoryInTheSetup,
         .from = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open) != nullptr ? githubForm(open)->connectButton() : nullptr;
         },
         .action = verifyRefused,
         .holder = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open) != nullptr ? githubForm(open)->findChild<ChecklistView*>() : nullptr;
         }},
        {.where = "Tab from the checklist after Verify in the setup's GitHub step: the footer's Back",
         .section = Section::overview,
         .setup = SetupStep::github,
         .prepare = typeARepositoryInTheSetup,
         .from = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open) != nullptr ? githubForm(open)->connectButton() : nullptr;
         },
         .action =
             [verifyRefused](OpenPanel& open) {
                 // The verification is part of the action and not of the preparation, because the
                 // place where the focus waits during it is of interest too. The Tab afterwards
                 // starts from the checklist that the outcome was given to.
                 verifyRefused(open);
                 X11Session::pressKey(kTab);
             },
         .holder = [](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->backButton() : nullptr;
         }},
        {.where = "Shift+Tab from Back after Verify in the setup's GitHub step: the checklist again",
         .section = Section::overview,
         .setup = SetupStep::github,
         .prepare = typeARepositoryInTheSetup,
         .from = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open) != nullptr ? githubForm(open)->connectButton() : nullptr;
         },
         .action =
             [verifyRefused](OpenPanel& open) {
                 verifyRefused(open);
                 X11Session::pressKey(kTab);
                 // A short pause between the two presses, so that the change made by the first has
                 // settled before the way back is tried.
                 X11Session::settle(100);
                 X11Session::pressKey(kTab, {kShift});
             },
         .holder = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open) != nullptr ? githubForm(open)->findChild<ChecklistView*>() : nullptr;
         },
         .also = checklistStaysReached([](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->pageScroller() : nullptr;
         })},
        {.where = "Verify on GitHub's connection form, refused: the checklist, reached again with Tab",
         .section = Section::github,
         .prepare = typeARepositoryInTheSetup,
         .from = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open) != nullptr ? githubForm(open)->connectButton() : nullptr;
         },
         .action = verifyRefused,
         .holder = [githubForm](OpenPanel& open) -> QWidget* {
             return githubForm(open) != nullptr ? githubForm(open)->findChild<ChecklistView*>() : nullptr;
         },
         .also =
             checklistStaysReached([githubForm](OpenPanel& open) -> QWidget* { return githubForm(open); })},
        {.where = "Verify on the setup's integration step: the forward button",
         .section = Section::overview,
         .setup = SetupStep::integrations,
         .prepare =
             [tabTo](OpenPanel& open) {
                 // The chip is reached and pressed with the keyboard, which brings up the form of
                 // that service. The key itself is typed into a field that the code focuses, as
                 // this is just preparation.
                 tabTo("Linear");
                 X11Session::pressKey(kSpace);
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return open.find<IntegrationConnectFormView>() != nullptr; }));
                 IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
                 form->keyField()->editor()->setFocus(Qt::OtherFocusReason);
                 ASSERT_TRUE(X11Session::type("lin_api_abcdefghijklmnopqrstuvwxyz"));
                 auto session =
                     std::static_pointer_cast<test::FakeHttpSession>(open.harness.integrationSession);
                 // Two good answers, one for checking the key and one for reading the data that
                 // follows. With a single one the connection could be made and then fail at once.
                 for (int read = 0; read < 2; ++read)
                     session->enqueue(
                         200, {}, test::readFile(test::projectFixture("linear/assigned_issues_page2.json")));
                 ASSERT_TRUE(X11Session::waitUntil([&] { return form->verifyButton()->isEnabled(); }));
             },
         .from = [](OpenPanel& open) -> QWidget* {
             IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
             return form != nullptr ? form->verifyButton() : nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 X11Session::pressKey(kSpace);
                 // The model says when the verification has succeeded. The form is replaced at
                 // that moment, so it could not be asked.
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return open.model.integrations().isConnected(IntegrationKind::linear); }, 3000));
             },
         .holder = [](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->forwardButton() : nullptr;
         },
         .also = counter("5/9"),
         // The checklist, where the verification's outcome shows.
         .waitsOn = [](OpenPanel& open) -> QWidget* {
             IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
             return form != nullptr ? form->findChild<ChecklistView*>() : nullptr;
         }},
        {.where = "Return on Run again: the setup's Get started",
         .section = Section::settings,
         .pane = SettingsPane::projects,
         .from = [](OpenPanel& open) -> QWidget* {
             return shownButton(&open.controller->rootView(), "Run again");
         },
         .action =
             [](OpenPanel& open) {
                 // The action waits for the setup to exist, since the settings page is replaced by
                 // it. The row then looks for the forward button, as the first step of the setup
                 // has no control of its own before it.
                 X11Session::pressKey(kReturn);
                 ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<SetupView>() != nullptr; }));
             },
         .holder = [](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->forwardButton() : nullptr;
         },
         .also = counter("1/9")},
        {.where = "Confirm on removing the active project: the Projects pane of the one made active",
         .section = Section::settings,
         .pane = SettingsPane::projects,
         .prepare = askToRemove,
         .from = removalConfirm,
         .action = confirmRemoval,
         .holder = firstOfProjects,
         .also = [](OpenPanel&, const Seen&) { EXPECT_TRUE(KeyboardRing::focusFromKeyboard()); }},
        {.where = "Cancel on a connected integration's Replace key…: Replace key…, in view",
         .section = Section::settings,
         .prepare = replaceLinearsKey,
         .from = formsCancel,
         .action = press(kSpace),
         .holder = replaceKeyButton,
         .also =
             [](OpenPanel&, const Seen&) {
                 EXPECT_TRUE(shownWhole(QApplication::focusWidget())) << "Replace key… is out of view";
             }},
        // Esc in the key being replaced closes the replacement, as its Cancel does, and nothing more.
        {.where = "Esc in a connected integration's Replace key…: Replace key…, the panel still open",
         .section = Section::settings,
         .prepare = replaceLinearsKey,
         .from = [integrationDetail](OpenPanel& open) -> QWidget* {
             IntegrationDetailView* view = integrationDetail(open);
             // The form is asked for through the detail view and has to be visible. Null
             // otherwise, so that the walk does not go looking for a field nobody can see.
             auto* form = view != nullptr ? view->findChild<IntegrationConnectFormView*>() : nullptr;
             return form != nullptr && form->isVisible() ? form->keyField()->editor() : nullptr;
         },
         .action = press(kEscape),
         .holder = replaceKeyButton,
         .also =
             [](OpenPanel& open, const Seen&) {
                 EXPECT_TRUE(open.model.facets().panel.isExpanded()) << "Esc closed the whole panel";
             }},
        // The verification's outcome shows where the user looks after Return in the key field, and
        // so does the keyboard: it stays in the field where both show, and goes to the checklist
        // where they cannot (a compact card, whose header stays while its body scrolls).
        {.where = "Verify on an integration's form, refused: the checklist, reached again with Tab",
         .section = Section::settings,
         .prepare = typeALinearKey,
         .from = [](OpenPanel& open) -> QWidget* {
             IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
             return form != nullptr ? form->verifyButton() : nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 // The wait asks the form's own checklist for an outcome, with three seconds for
                 // the queued refusals to be worked through. The form is looked up at each poll,
                 // as it might be replaced meanwhile.
                 X11Session::pressKey(kSpace);
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] {
                         const auto* form = open.find<IntegrationConnectFormView>();
                         return form != nullptr && form->checklist()->isVisible() &&
                                !ChecklistView::outcome(form->checklist()->checks()).isEmpty();
                     },
                     3000));
             },
         .holder = [](OpenPanel& open) -> QWidget* {
             IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
             return form != nullptr ? form->checklist() : nullptr;
         },
         .also = checklistStaysReached(
             [](OpenPanel& open) -> QWidget* { return open.find<IntegrationConnectFormView>(); })},
        {.where = "Return in an integration's key field, refused: the outcome and the keyboard, in view",
         .section = Section::settings,
         .prepare = typeALinearKey,
         .from = [](OpenPanel& open) -> QWidget* {
             IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
             return form != nullptr ? form->keyField()->editor() : nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 X11Session::pressKey(kReturn);
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] {
                         const auto* form = open.find<IntegrationConnectFormView>();
                         return form != nullptr && form->checklist()->isVisible() &&
                                !ChecklistView::outcome(form->checklist()->checks()).isEmpty();
                     },
                     3000));
             },
         .also =
             [](OpenPanel& open, const Seen&) {
                 // This row has no holder because two places are right, depending on the room. The
                 // outcome must be in view in any case. If the focus is on the field nothing more
                 // is asked; if it moved to the checklist, the check below works out whether it
                 // had to.
                 IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
                 ASSERT_NE(form, nullptr);
                 QWidget* field = form->keyField()->editor();
                 ChecklistView* checklist = form->checklist();
                 test::KeyboardRules outcome;
                 EXPECT_TRUE(outcome.checkInView("the verification's outcome", checklist));
                 QWidget* focused = QApplication::focusWidget();
                 ASSERT_TRUE(focused == field || focused == checklist)
                     << "the keyboard is on " << focusedName();
                 if (focused == checklist) {
                     // Only where the field cannot show beside the outcome.
                     const auto* area = qobject_cast<const QScrollArea*>(checklist->parentWidget());
                     // Goes up through the parents to the nearest scroll area, which is the one
                     // whose size limits what can be seen together. The loop stops as soon as a
                     // cast succeeds or the parents run out.
                     for (QWidget* above = checklist->parentWidget(); area == nullptr && above != nullptr;
                          above = above->parentWidget())
                         area = qobject_cast<const QScrollArea*>(above);
                     ASSERT_NE(area, nullptr);
                     // The smallest rectangle that holds both, in the coordinates of the scrolled
                     // content. With the field at 40 and 30 high and the checklist at 260 and 90
                     // high, it spans 40 to 350, that is 310. In a viewport 280 high the two
                     // cannot show together and the move is accepted; in one 320 high it is a
                     // failure.
                     const QRect both =
                         QRect(field->mapTo(area->widget(), QPoint(0, 0)), field->size()) |
                         QRect(checklist->mapTo(area->widget(), QPoint(0, 0)), checklist->size());
                     EXPECT_GT(both.height(), area->viewport()->height())
                         << "the keyboard left the field where both show";
                 }
             }},
        ctrl3OnTheStrip("the tab strip, Ctrl+3: Deploys' entry", NavigationStyle::tabs),
        ctrl3OnTheStrip("the sidebar, Ctrl+3: Deploys' entry", NavigationStyle::sidebar),
        {.where = "Cancel on the GitHub card's Change connection…: Change connection…, in view",
         .section = Section::settings,
         .prepare = changeConnection(true),
         .from = cardButton(&ConnectionCardView::cancelButton),
         .action = press(kSpace),
         .holder = cardButton(&ConnectionCardView::changeButton),
         .also = changeInView},
        {.where = "Cancel on the Vercel card's Change connection…: Change connection…, in view",
         .section = Section::settings,
         .prepare = changeConnection(false),
         .from = cardButton(&ConnectionCardView::cancelButton),
         .action = press(kSpace),
         .holder = cardButton(&ConnectionCardView::changeButton),
         .also = changeInView},
        refreshRow(
            "Space, then Return, on GitHub's Refresh: Refresh, seen, refreshing again", Section::github,
            [](OpenPanel& open) { test::serveGitHub(open.harness); }, githubRefresh,
            [](OpenPanel& open) { return open.harness.githubSession->requests().size(); }, nullptr),
        refreshRow(
            "Space, then Return, on Deploys' Refresh: Refresh, seen, refreshing again", Section::deployments,
            [](OpenPanel& open) {
                test::serveVercel(open.harness, {{"a", "READY", "production", "main",
                                                  unixSeconds(open.harness.scheduler.now()) - 60}});
            },
            deploysRefresh, [](OpenPanel& open) { return open.harness.vercelSession->requests().size(); },
            nullptr),
        refreshRow(
            "Space, then Return, on Linear's Refresh: Refresh, seen, refreshing again", Section::issues,
            [connectKinds](OpenPanel& open) {
                // The order matters: the project has to be connected and the key stored before the
                // page is opened, because the page reads with that key.
                connectKinds({IntegrationKind::linear})(open);
                test::storeKey(open.harness, KeychainStore::Provider::linear,
                               "lin_api_abcdefghijklmnopqrstuvwxyz0123");
                open.model.navigate(Section::issues);
            },
            integrationRefresh, integrationRequests,
            [](OpenPanel& open) {
                // Called before each of the two presses, so each refresh finds an answer of its
                // own. The other two services need none here, as their fixtures keep answering.
                std::static_pointer_cast<test::FakeHttpSession>(open.harness.integrationSession)
                    ->enqueue(HttpResponse{
                        200, {}, test::readFile(test::projectFixture("linear/assigned_issues_page2.json"))});
            }),
        {.where = "Return on the overview's Sentry row: Sentry's tab, the chosen one",
         .section = Section::overview,
         .prepare = connectKinds({IntegrationKind::datafast, IntegrationKind::sentry}),
         .from = [](OpenPanel& open) -> QWidget* {
             // The row is found by the identifier the overview gives it. Two monitoring services
             // are connected, so the page it leads to has tabs to choose from and the right one
             // has to be picked.
             auto* view = open.find<OverviewView>();
             return view != nullptr ? view->statusRow("sentry") : nullptr;
         },
         .action = press(kReturn),
         .holder = providerTab(IntegrationKind::sentry),
         .also =
             [](OpenPanel& open, const Seen&) {
                 // The focus on Sentry's tab is not enough, as the page might show the other
                 // service. The section and the chosen state of the tab are asked as well.
                 EXPECT_EQ(open.model.facets().navigation.section(), Section::monitoring);
                 auto* category = open.find<CategoryView>();
                 ASSERT_NE(category, nullptr);
                 EXPECT_TRUE(AccessibleControl::isChosen(
                     category->tab(ConnectedProvider::of(IntegrationKind::sentry))));
             }},
        {.where = "Ctrl and a digit from CI/CD's page to Monitoring's: the chosen tab, Tab in reading order",
         .section = Section::github,
         .prepare =
             connectKinds({IntegrationKind::gitlab, IntegrationKind::datafast, IntegrationKind::sentry}),
         .from = firstOfPage,
         .action =
             [](OpenPanel& open) {
                 // The digit is worked out from where Monitoring stands in the strip: at index 4
                 // it is '5'. The key symbols for digits equal their character codes, so the sum
                 // can be used as a key directly. It works up to index 8.
                 const std::vector<TabEntry>& entries = shownStrip(open).entries();
                 const auto at = std::find_if(entries.begin(), entries.end(), [](const TabEntry& entry) {
                     return entry.tab == Tab::of(Section::monitoring);
                 });
                 ASSERT_NE(at, entries.end());
                 const auto digit = static_cast<xcb_keysym_t>('1' + (at - entries.begin()));
                 X11Session::pressKey(digit, {kControl});
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return open.model.facets().navigation.section() == Section::monitoring; }));
             },
         .holder = providerTab(IntegrationKind::datafast),
         .also =
             [](OpenPanel& open, const Seen&) {
                 auto* category = open.find<CategoryView>();
                 ASSERT_NE(category, nullptr);
                 // A page entered through a shortcut could have its tabs later in the chain than
                 // its content. The category is therefore walked in both directions, with rules
                 // made just for this check.
                 test::KeyboardRules order;
                 tabThrough(order, "Monitoring's page after Ctrl and a digit", category, false, "light");
                 tabThrough(order, "Monitoring's page after Ctrl and a digit", category, true, "light");
             }},
        {.where = "End in the sidebar's twelve sections: the last entry, shown",
         .section = Section::overview,
         .prepare = twelveSections,
         .from = [](OpenPanel& open) -> QWidget* { return &shownStrip(open); },
         .action = press(kEnd),
         .holder = [](OpenPanel& open) -> QWidget* { return &shownStrip(open); },
         .also = sidebarEntryShows([](const TabStrip& strip) { return strip.entries().size() - 1; })},
        {.where = "End, then Home, in the sidebar's twelve sections: the first entry, shown",
         .section = Section::overview,
         .prepare =
             [twelveSections](OpenPanel& open) {
                 twelveSections(open);
                 ASSERT_TRUE(
                     OpenPanel::tabUntil([&](QWidget* focused) { return focused == &shownStrip(open); }));
                 // End is part of the preparation and Home is the action. The list is scrolled to
                 // its end first, so showing the first entry again takes a real scroll back.
                 X11Session::pressKey(kEnd);
                 X11Session::settle(60);
             },
         .action = press(kHome),
         .holder = [](OpenPanel& open) -> QWidget* { return &shownStrip(open); },
         .also = sidebarEntryShows([](const TabStrip&) { return std::size_t{0}; })},
        {.where = "New project clicked in the switcher, the keyboard on Appearance's entry: Projects' entry",
         .section = Section::settings,
         .pane = SettingsPane::appearance,
         .from = settingsEntry(SettingsPane::appearance),
         .action = newProjectFromTheSwitcher,
         .holder = settingsEntry(SettingsPane::projects),
         .keyed = false},
        {.where = "New project clicked in the switcher, the keyboard on Projects' entry: Projects' entry",
         .section = Section::settings,
         .pane = SettingsPane::projects,
         .from = settingsEntry(SettingsPane::projects),
         .action = newProjectFromTheSwitcher,
         .holder = settingsEntry(SettingsPane::projects),
         .keyed = false},
        {.where = "Confirm on removing the project after Project settings…: Projects stays",
         .section = Section::settings,
         .pane = SettingsPane::appearance,
         .prepare =
             [projectSettingsFromAnotherPage, askToRemove](OpenPanel& open) {
                 // Appearance was the pane shown last.
                 projectSettingsFromAnotherPage(open);
                 // The pane was reached through a request, while Appearance is the pane the row
                 // had asked for before. Removing the project rebuilds the screen, and the rebuilt
                 // one must not fall back to the earlier pane.
                 askToRemove(open);
             },
         .from = removalConfirm,
         .action = confirmRemoval,
         .holder = firstOfProjects},
        {.where = "Another project chosen after Project settings…: Projects stays",
         .section = Section::settings,
         .pane = SettingsPane::appearance,
         .prepare = projectSettingsFromAnotherPage,
         .action =
             [](OpenPanel& open) {
                 // The walk adds a second project for each row in Settings, so there is another
                 // one to be found. It is searched by being different from the active one and not
                 // by its name.
                 const Uuid shown = open.model.workspace().selectedID();
                 const auto other = std::find_if(
                     open.model.workspace().projects().begin(), open.model.workspace().projects().end(),
                     [&](const WorkspaceProject& project) { return project.id() != shown; });
                 ASSERT_NE(other, open.model.workspace().projects().end());
                 // The identifier is copied before the switch. Selecting a project changes the
                 // workspace, and the iterator should not be relied on after that.
                 const Uuid target = other->id();
                 open.model.selectProject(target);
             },
         .also =
             [](OpenPanel& open, const Seen&) {
                 EXPECT_NE(open.find<ProjectsPaneView>(), nullptr) << "the screen left the Projects pane";
             },
         .keyed = false},
        // An import makes the imported project active, and the settings page is made again for it:
        // the keyboard stays on Import…, the control that acted, its ring shown.
        {.where = "Import… from the keyboard: Import… again, in the page made for the imported project",
         .section = Section::settings,
         .pane = SettingsPane::data,
         .prepare =
             [](OpenPanel& open) {
                 // The file to import: this workspace, exported.
                 open.model.facets().data.exportWorkspace();
                 ASSERT_TRUE(open.harness.dialogs->isOpen());
                 open.harness.dialogs->answer(open.harness.folder.path() / "exported.json");
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return std::filesystem::exists(open.harness.folder.path() / "exported.json"); }));
                 X11Session::settle(100);
             },
         .from = [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<DataPaneView>();
             return pane != nullptr ? pane->importButton() : nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 // Importing adds to the projects and does not replace them, so a larger number
                 // marks the end. The dialog has to be open before it can be answered, hence the
                 // first wait.
                 const std::size_t before = open.model.workspace().projects().size();
                 X11Session::pressKey(kSpace);
                 ASSERT_TRUE(X11Session::waitUntil([&] { return open.harness.dialogs->isOpen(); }));
                 open.harness.dialogs->answer(open.harness.folder.path() / "exported.json");
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return open.model.workspace().projects().size() > before; }));
             },
         .holder = [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<DataPaneView>();
             return pane != nullptr ? pane->importButton() : nullptr;
         }},
        {.where = "Cancel after a refused Replace key…: Replace key…, its checklist and failure gone",
         .section = Section::settings,
         .prepare =
             [replaceLinearsKey](OpenPanel& open) {
                 replaceLinearsKey(open);
                 // The helper may have broken off with a fatal failure, which does not stop this
                 // function by itself. Without the check the next lines would work on a form that
                 // was never opened.
                 if (::testing::Test::HasFatalFailure())
                     return;
                 ASSERT_TRUE(X11Session::waitUntil([&] {
                     auto* form = open.find<IntegrationConnectFormView>();
                     return form != nullptr && form->isVisible();
                 }));
                 IntegrationConnectFormView* form = open.find<IntegrationConnectFormView>();
                 form->keyField()->editor()->setFocus(Qt::OtherFocusReason);
                 ASSERT_TRUE(X11Session::type("lin_api_abcdefghijklmnopqrstuvwxyz"));
                 auto session =
                     std::static_pointer_cast<test::FakeHttpSession>(open.harness.integrationSession);
                 for (int read = 0; read < 2; ++read)
                     session->enqueue(401, {}, R"({"errors":[{"message":"Authentication required"}]})");
                 ASSERT_TRUE(X11Session::waitUntil([&] { return form->verifyButton()->isEnabled(); }));
                 X11Session::pressKey(kReturn);
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] {
                         // The form is held as a pointer here, as a refused key leaves it in
                         // place. The outcome has to be visible before the row cancels, because
                         // what the row asks is that it disappears.
                         return form->checklist()->isVisible() &&
                                !ChecklistView::outcome(form->checklist()->checks()).isEmpty();
                     },
                     3000));
                 X11Session::settle(200);
             },
         .from = formsCancel,
         .action = press(kSpace),
         .holder = replaceKeyButton,
         .also =
             [integrationDetail](OpenPanel& open, const Seen&) {
                 IntegrationDetailView* view = integrationDetail(open);
                 ASSERT_TRUE(view != nullptr && view->configuration() != nullptr);
                 // The checklist belongs to the key that was tried and dropped. If it were taken
                 // over into the configuration, it would describe a key that is not the one in
                 // use.
                 EXPECT_EQ(view->configuration()->findChild<ChecklistView*>(), nullptr)
                     << "the dropped key's checklist stays";
                 // All visible pills of the view are looked at, since the header and the card may
                 // each have one. The stored key was not touched, so none of them may report its
                 // connection as failed.
                 for (const StatusPill* pill : view->findChildren<StatusPill*>()) {
                     if (pill->isVisible()) {
                         EXPECT_NE(pill->text(), QStringLiteral("Needs attention"))
                             << "the stored key was never tried";
                     }
                 }
                 EXPECT_TRUE(shownWhole(QApplication::focusWidget())) << "Replace key… is out of view";
             }},
        // Every way a page goes with the action pressed on it: the keyboard lands on the page shown
        // next, whenever the page goes (at once, or when a slow keyring answers).
        {.where = "Disconnect in the Connection… of Payments' one service: the overview's first control",
         .section = Section::overview,
         .prepare = kindsConnectionOpen(IntegrationKind::stripe, false),
         .from = formsDisconnect,
         .action = disconnectKind(IntegrationKind::stripe, false),
         .holder = nextPagesFirst,
         .also = showsSection(Section::overview),
         .waitsOn = waitsOnThePage},
        {.where = "Disconnect in the Connection… of Payments' one service, the keyring answering late: the "
                  "overview's first control",
         .section = Section::overview,
         .prepare = kindsConnectionOpen(IntegrationKind::stripe, false),
         .from = formsDisconnect,
         .action = disconnectKind(IntegrationKind::stripe, true),
         .holder = nextPagesFirst,
         .also = showsSection(Section::overview),
         .waitsOn = waitsOnThePage,
         .keyringHeld = true},
        {.where = "Disconnect in the Connection… of Stripe's own tab, the keyring answering late: the "
                  "overview's first control",
         .section = Section::overview,
         .prepare = kindsConnectionOpen(IntegrationKind::stripe, true),
         .from = formsDisconnect,
         .action = disconnectKind(IntegrationKind::stripe, true),
         .holder = nextPagesFirst,
         .also = showsSection(Section::overview),
         .waitsOn = waitsOnThePage,
         .keyringHeld = true},
        {.where = "Disconnect in the Connection… of GitLab under CI/CD: GitHub's page, its first control",
         .section = Section::overview,
         .prepare = kindsConnectionOpen(IntegrationKind::gitlab, false),
         .from = formsDisconnect,
         .action = disconnectKind(IntegrationKind::gitlab, false),
         .holder = nextPagesFirst,
         .also =
             [](OpenPanel& open, const Seen&) {
                 // GitHub's page takes the place of GitLab's, because both belong to the same
                 // section. Section and view are asked separately: the section may be right while
                 // its page is still GitLab's.
                 EXPECT_EQ(open.model.facets().navigation.section(), Section::github);
                 EXPECT_NE(open.find<GitHubPageView>(), nullptr) << "GitHub's page is not shown";
             },
         .waitsOn = waitsOnThePage},
        {.where = "Disconnect in the Connection… of GitLab under CI/CD, the keyring answering late: GitHub's "
                  "page, its first control",
         .section = Section::overview,
         .prepare = kindsConnectionOpen(IntegrationKind::gitlab, false),
         .from = formsDisconnect,
         .action = disconnectKind(IntegrationKind::gitlab, true),
         .holder = nextPagesFirst,
         .also =
             [](OpenPanel& open, const Seen&) {
                 EXPECT_NE(open.find<GitHubPageView>(), nullptr) << "GitHub's page is not shown";
             },
         .waitsOn = waitsOnThePage,
         .keyringHeld = true},
        {.where = "Another project chosen with the pointer, which lacks Payments' page: the overview's first "
                  "control",
         .section = Section::overview,
         // The keyboard in the page, the menu opened with the pointer.
         .prepare =
             [paymentsOfOneProject, openTheProjectMenu](OpenPanel& open) {
                 // The focus is brought into the page by Tab before the menu is opened with the
                 // pointer. The page is then removed by the choice, and with it the control that
                 // had the focus.
                 paymentsOfOneProject(open);
                 QWidget* first = firstOfPage(open);
                 ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == first; }));
                 openTheProjectMenu(false)(open);
             },
         .action = chooseTheSecondProject(false),
         .holder = nextPagesFirst,
         .also = showsSection(Section::overview),
         .keyed = false},
        {.where = "Another project chosen with the keys, which lacks Payments' page: the switcher, the "
                  "overview shown",
         .section = Section::overview,
         // The menu opened with Space on the switcher.
         .prepare =
             [paymentsOfOneProject, openTheProjectMenu](OpenPanel& open) {
                 paymentsOfOneProject(open);
                 QWidget* switcher = shownSwitcher(open);
                 ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == switcher; }));
                 openTheProjectMenu(true)(open);
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 ASSERT_NE(menu, nullptr);
                 // The menu opens on the active project, and "second" is looked for downwards,
                 // with four steps as the limit. Stopping by the label keeps the row independent
                 // of how many entries lie between.
                 for (int step = 0; step < 4 && menu->activeAction()->text() != "second"; ++step) {
                     X11Session::pressKey(kArrowDown);
                     X11Session::settle(30);
                 }
             },
         .action = chooseTheSecondProject(true),
         .holder = [](OpenPanel& open) -> QWidget* { return shownSwitcher(open); },
         .also = showsSection(Section::overview)},
        // The window left for another and made active again, on each kind of control: the ring
        // comes back with it.
        {.where = "the window left and made active again on a button",
         .section = Section::overview,
         .from = [](OpenPanel& open) -> QWidget* {
             // The same lookup is used for start and end, so the row says that the focus is where
             // it was. The ring, which is the real subject, is judged by the common rules after
             // the row, since it counts as made from the keyboard.
             return firstReached(open, [](QWidget* at) { return qobject_cast<QPushButton*>(at) != nullptr; });
         },
         .action = leaveTheWindowAndComeBack,
         .holder = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) { return qobject_cast<QPushButton*>(at) != nullptr; });
         }},
        {.where = "the window left and made active again on a card",
         .section = Section::overview,
         .from = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) {
                 // A card is told by what it is not and by what it has: it is no button, and it
                 // has a `KeyboardRing` among its children. `dynamic_cast` is used because Qt's
                 // own cast does not tell this class from a plain widget.
                 return qobject_cast<QAbstractButton*>(at) == nullptr &&
                        std::any_of(at->children().begin(), at->children().end(), [](QObject* child) {
                            return dynamic_cast<KeyboardRing*>(child) != nullptr;
                        });
             });
         },
         .action = leaveTheWindowAndComeBack,
         .holder = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) {
                 return qobject_cast<QAbstractButton*>(at) == nullptr &&
                        std::any_of(at->children().begin(), at->children().end(), [](QObject* child) {
                            return dynamic_cast<KeyboardRing*>(child) != nullptr;
                        });
             });
         }},
        {.where = "the window left and made active again on a switch",
         .section = Section::settings,
         .pane = SettingsPane::layout,
         .from = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) { return qobject_cast<Switch*>(at) != nullptr; });
         },
         .action = leaveTheWindowAndComeBack,
         .holder = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) { return qobject_cast<Switch*>(at) != nullptr; });
         }},
        {.where = "the window left and made active again on a picker",
         .section = Section::settings,
         .pane = SettingsPane::appearance,
         .from = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) {
                 // The focus in a picker is on a segment, so the parent is what has to be a
                 // picker. The segments alone could not be told from other buttons.
                 return qobject_cast<SegmentedPicker*>(at->parentWidget()) != nullptr;
             });
         },
         .action = leaveTheWindowAndComeBack,
         .holder = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) {
                 return qobject_cast<SegmentedPicker*>(at->parentWidget()) != nullptr;
             });
         }},
        {.where = "the window left and made active again on a sidebar entry",
         .section = Section::settings,
         .from = [](OpenPanel& open) -> QWidget* {
             return firstReached(
                 open, [](QWidget* at) { return qobject_cast<SettingsSidebarItem*>(at) != nullptr; });
         },
         .action = leaveTheWindowAndComeBack,
         .holder = [](OpenPanel& open) -> QWidget* {
             return firstReached(
                 open, [](QWidget* at) { return qobject_cast<SettingsSidebarItem*>(at) != nullptr; });
         }},
        {.where = "the window left and made active again on an editor",
         .section = Section::tools,
         .from = [](OpenPanel& open) -> QWidget* {
             return firstReached(open,
                                 [](QWidget* at) { return qobject_cast<QPlainTextEdit*>(at) != nullptr; });
         },
         .action = leaveTheWindowAndComeBack,
         .holder = [](OpenPanel& open) -> QWidget* {
             return firstReached(open,
                                 [](QWidget* at) { return qobject_cast<QPlainTextEdit*>(at) != nullptr; });
         }},
        {.where = "the window left and made active again on a list entry",
         .section = Section::notes,
         .from = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) { return qobject_cast<ListEntry*>(at) != nullptr; });
         },
         .action = leaveTheWindowAndComeBack,
         .holder = [](OpenPanel& open) -> QWidget* {
             return firstReached(open, [](QWidget* at) { return qobject_cast<ListEntry*>(at) != nullptr; });
         }},
    };
    // The shown note's title.
    const auto noteTitle = [notesView](OpenPanel& open) -> QWidget* {
        // Gives the field only while it is visible. During the closing and opening the field still
        // exists, and a focus on it then would not mean that the user sees it.
        NotesView* view = notesView(open);
        return view != nullptr && view->titleField() != nullptr && view->titleField()->isVisible()
                   ? view->titleField()
                   : nullptr;
    };
    // The panel closed with the keyboard on an open note's title (in Spanish, the sidebar layout)
    // and opened again `reopen`'s way, its animations running on the desktop's clock: the title has
    // the keyboard back, in view once the opening and what it set off have settled.
    const auto reopenedOnTheTitle = [openANote, noteTitle](const char* where,
                                                           std::function<void(OpenPanel&)> reopen) {
        // Makes rows that differ only in how the panel is opened again. The closing half is the
        // same for all and is part of the action, so the controls that take the focus in between
        // are recorded as well.
        return Row{.where = where,
                   .section = Section::notes,
                   .prepare =
                       [openANote](OpenPanel& open) {
                           // Spanish and the sidebar are set before the note is opened. Longer
                           // texts and a narrower page make it more likely that the title would
                           // end up out of view after the opening.
                           open.model.facets().settings.setLanguage("es");
                           open.model.facets().settings.setNavigationStyle(NavigationStyle::sidebar);
                           X11Session::settle(100);
                           openANote(open);
                       },
                   .from = noteTitle,
                   .action =
                       [reopen](OpenPanel& open) {
                           // The closing is driven without animation: the state, the delay before
                           // the window shrinks, and whatever animation is left. The assertion
                           // after it makes sure the panel is really closed before `reopen` is
                           // tried.
                           open.controller->setExpanded(false, false);
                           open.harness.scheduler.advance(NotchController::kShrinkDelay);
                           open.controller->finishAnimations();
                           X11Session::settle(100);
                           ASSERT_FALSE(open.model.facets().panel.isExpanded());
                           reopen(open);
                           ASSERT_TRUE(
                               X11Session::waitUntil([&] { return open.model.facets().panel.isExpanded(); }));
                           // The content comes in once its delay is over, fading and sliding in.
                           open.harness.scheduler.advance(1);
                           // Unlike the closing, the opening runs its animations in real time and
                           // is waited for. Finishing them by hand would skip the moments in which
                           // the content slides and the focus could be lost.
                           ASSERT_TRUE(
                               X11Session::waitUntil([&] { return !open.controller->isAnimating(); }));
                       },
                   .holder = noteTitle,
                   .screenReader = true};
    };
    // Where the closed panel's bar is.
    const auto onTheBar = [](OpenPanel& open) { return open.controller->shapeFrame().center(); };
    // The keys users press beyond Tab, at the compact size only: where the panes scroll most, so a
    // control out of view shows there first; what the keys do does not change with the size.
    const std::vector<Row> compactRows{
        {.where =
             "Space on the setup's Enable notifications, a notification service answering: handed on, heard",
         .section = Section::overview,
         .setup = SetupStep::behavior,
         .from = named("Enable notifications"),
         .action =
             [](OpenPanel& open) {
                 // The preference in the model turns on when the server has answered. The row has
                 // no holder: the button has gone, and it is enough that the focus was handed on
                 // properly and that something was announced.
                 X11Session::pressKey(kSpace);
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return open.model.facets().settings.notificationPreferences().enabled; }));
             },
         .also = heard,
         .notificationServer = true},
        {.where = "Space on the setup's Enable notifications, no notification service: kept, heard",
         .section = Section::overview,
         .setup = SetupStep::behavior,
         .from = named("Enable notifications"),
         .action = press(kSpace),
         .holder = named("Enable notifications"),
         .also = heard,
         .notificationServiceAlone = true},
        escapeInAList("Esc in the open list of a note's language: the list closes, the panel stays",
                      Section::notes, std::nullopt, openANote,
                      [notesView, languageShown](OpenPanel& open) -> QWidget* {
                          // The picker counts only while it is shown, as a view may keep it hidden
                          // for the scratchpad. The same test is used by the preparation that
                          // opens the note.
                          return languageShown(open) ? notesView(open)->languagePicker() : nullptr;
                      }),
        escapeInAList("Esc in the open list of Behaviour's display picker: the list closes, the panel stays",
                      Section::settings, SettingsPane::behavior, nullptr,
                      [](OpenPanel& open) -> QWidget* {
                          auto* pane = open.find<BehaviorPaneView>();
                          return pane != nullptr ? pane->displayPicker() : nullptr;
                      }),
        escapeInAList(
            "Esc in the open project menu: the menu closes, the panel stays", Section::overview, std::nullopt,
            nullptr,
            [](OpenPanel& open) -> QWidget* { return open.controller->rootView().header()->switcher(); }),
        closeAList("Return on an entry of the open list of a note's language: chosen, the ring back",
                   Section::notes, std::nullopt, openANote,
                   [notesView, languageShown](OpenPanel& open) -> QWidget* {
                       return languageShown(open) ? notesView(open)->languagePicker() : nullptr;
                   },
                   {kArrowDown, kReturn}),
        closeAList("Return on an entry of the open list of Behaviour's display picker: chosen, the ring back",
                   Section::settings, SettingsPane::behavior, nullptr,
                   [](OpenPanel& open) -> QWidget* {
                       auto* pane = open.find<BehaviorPaneView>();
                       return pane != nullptr ? pane->displayPicker() : nullptr;
                   },
                   {kArrowDown, kReturn}),
        escapeInAList("Esc in the open Erase all data confirmation: the sheet closes, the panel stays",
                      Section::settings, SettingsPane::data, nullptr,
                      [](OpenPanel& open) -> QWidget* {
                          auto* pane = open.find<DataPaneView>();
                          return pane != nullptr ? pane->eraseButton() : nullptr;
                      }),
        reopenedOnTheTitle(
            "the panel reopened from the tray (or the menu) with the keyboard on a note's title",
            [](OpenPanel& open) {
                // What the tray does is done here by hand in its three steps: expand, bring the
                // window to the front, ask for the keyboard. Without the last the panel would be
                // open with the keyboard still elsewhere.
                open.controller->setExpanded(true, false);
                open.controller->panel().orderFront();
                open.controller->panel().makeKey();
            }),
        reopenedOnTheTitle("the panel reopened by a click on the bar with the keyboard on a note's title",
                           [onTheBar](OpenPanel& open) { X11Session::click(onTheBar(open)); }),
        reopenedOnTheTitle(
            "the panel reopened by the pointer resting on the bar with the keyboard on a note's "
            "title",
            [onTheBar](OpenPanel& open) {
                // The pointer rests on the bar and nothing is clicked. The hover is first seen as
                // pending; only then is the clock advanced by the delay from the settings, since
                // advancing earlier would pass before the delay had begun.
                X11Session::movePointer(onTheBar(open));
                ASSERT_TRUE(X11Session::waitUntil([&] { return open.controller->hover().hasPending(); }));
                open.harness.scheduler.advance(open.model.facets().settings.effectiveHoverDelay());
            }),
        // Delete… goes with its note: the keyboard goes to the list's entry of what shows in its
        // place, never into the editor's formatting bar.
        noteDeleted("A note's deletion confirmed, the only note: Scratchpad's entry, shown in its place", 1),
        noteDeleted("A note's deletion confirmed, one of two: the list's entry of what shows in its place",
                    2),
        notesListKey("Down from Scratchpad in the notes list: the note drawn under it", kArrowDown, false,
                     [notesView](OpenPanel& open) -> QWidget* {
                         // Under the scratchpad comes the first saved note as drawn. The list is
                         // asked for its order, so the row does not depend on how the notes are
                         // sorted.
                         return notesView(open)->noteEntriesInOrder().front();
                     }),
        notesListKey("End in the notes list: the entry drawn last", kEnd, false,
                     [notesView](OpenPanel& open) -> QWidget* {
                         return notesView(open)->noteEntriesInOrder().back();
                     }),
        notesListKey("Home in the notes list: Scratchpad, drawn first", kHome, true,
                     [notesView](OpenPanel& open) -> QWidget* { return notesView(open)->scratchpadEntry(); }),
        {.where = "Tab from the settings list into Settings → Projects, scrolled down before: its first "
                  "control, in view",
         .section = Section::settings,
         .pane = SettingsPane::projects,
         .prepare =
             [](OpenPanel& open) {
                 // Scrolled to the very end, which puts the first control out of view at the
                 // compact size. The Tab that follows has to bring it back, and the rule about
                 // being in view after the row judges that.
                 QScrollArea* area = open.find<SettingsScreenView>()->paneScrollArea();
                 area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                 X11Session::settle(60);
             },
         .from = [](OpenPanel& open) -> QWidget* {
             // The selected entry is the list's stop for Tab. The row starts from it, so that one
             // Tab leads out of the list and into the pane.
             auto* screen = open.find<SettingsScreenView>();
             for (SettingsSidebarItem* item : screen->sidebarItems())
                 if (item->isSelected())
                     return item;
             return nullptr;
         },
         .action = press(kTab),
         .holder = [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<ProjectsPaneView>();
             return pane != nullptr ? FocusMemory::firstTabStopIn(pane) : nullptr;
         }},
        {.where = "Tab from Skip setup on the setup's integration step: its first control, in view",
         .section = Section::overview,
         .setup = SetupStep::integrations,
         .prepare =
             [](OpenPanel& open) {
                 // The same situation in the setup: the step is scrolled down and is then entered
                 // from the control before it, the button for skipping in this case.
                 QScrollArea* area = open.find<SetupView>()->pageScroller();
                 area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                 X11Session::settle(60);
             },
         .from = [](OpenPanel& open) -> QWidget* {
             SetupView* setup = open.find<SetupView>();
             return setup != nullptr ? setup->skipButton() : nullptr;
         },
         .action = press(kTab),
         .holder = firstOfStep},
        {.where = "the arrows and Page keys on the cue volume: each press shows a new percentage, the cue "
                  "previewed",
         .section = Section::settings,
         .pane = SettingsPane::notifications,
         .from = [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<NotificationsPaneView>();
             return pane != nullptr ? pane->volumeSlider() : nullptr;
         },
         .action =
             [](OpenPanel& open) {
                 // Six keys are pressed, and each has to change the percentage shown. The order
                 // keeps the volume from simply running into one end: two steps up, one down, one
                 // up, then a large step each way. A key that leaves the text unchanged is
                 // reported by its code.
                 auto* pane = open.find<NotificationsPaneView>();
                 const std::size_t cues = open.harness.audio->cues.size();
                 for (const xcb_keysym_t key : {kRight, kRight, kLeft, kArrowUp, kPageUp, kPageDown}) {
                     const QString before = pane->volumeLabel()->text();
                     X11Session::pressKey(key);
                     EXPECT_TRUE(
                         X11Session::waitUntil([&] { return pane->volumeLabel()->text() != before; }, 300))
                         << "key " << std::hex << key << " leaves the volume at " << before.toStdString();
                 }
                 // The preview comes with a delay after the last change, so it is given more time
                 // than the label. One more cue than before is enough; the number is not fixed, as
                 // several changes may share a preview.
                 EXPECT_TRUE(
                     X11Session::waitUntil([&] { return open.harness.audio->cues.size() > cues; }, 1500))
                     << "no cue previews the volume chosen with the keyboard";
             },
         .holder = [](OpenPanel& open) -> QWidget* {
             auto* pane = open.find<NotificationsPaneView>();
             return pane != nullptr ? pane->volumeSlider() : nullptr;
         }},
        {.where = "Space on a watched project's × in Deploys' form: handed on, not dropped",
         .section = Section::deployments,
         .prepare =
             [typeAProject, vercelForm](OpenPanel& open) {
                 // The helper gives a function that types the name, which is called at once; the
                 // click on Add then makes the row. The row exists in the form, not yet in a
                 // connection, so nothing has to be answered by the service.
                 typeAProject(false)(open);
                 vercelForm(open)->addButton()->click();
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return vercelForm(open)->manualRow("prj_manual") != nullptr; }));
                 X11Session::settle(60);
             },
         .from = [vercelForm](OpenPanel& open) -> QWidget* {
             // The button is found as the one push button in the row. Both the form and the row
             // may be absent for a moment, and each is asked for before it is used.
             QWidget* row = vercelForm(open) != nullptr ? vercelForm(open)->manualRow("prj_manual") : nullptr;
             return row != nullptr ? row->findChild<QPushButton*>() : nullptr;
         },
         .action =
             [vercelForm](OpenPanel& open) {
                 // The press removes the row together with the button that has the focus. The
                 // action ends when the row can no longer be found, and after that the focus is
                 // looked at.
                 X11Session::pressKey(kSpace);
                 ASSERT_TRUE(X11Session::waitUntil(
                     [&] { return vercelForm(open)->manualRow("prj_manual") == nullptr; }));
             },
         // The last row gone, the form hands the keyboard to the field that adds the next one.
         .holder = [vercelForm](OpenPanel& open) -> QWidget* {
             return vercelForm(open) != nullptr ? vercelForm(open)->projectField()->editor() : nullptr;
         }},
    };
    // The pill goes with the page it opens, which shows the failure itself: the keyboard goes where
    // it goes from a page as the pill's click opens that page, never on to the pin. From every kind
    // of page the pill shows on: one of its own, or a category's, which the failing page (GitHub's)
    // is shown on again for its own section.
    std::deque<std::string> pillPlaces;
    for (const auto& [section, page] :
         std::vector<std::pair<Section, std::string>>{{Section::focus, "Focus"},
                                                      {Section::notes, "Notes"},
                                                      {Section::tools, "Tools"},
                                                      {Section::insights, "Insights"},
                                                      {Section::settings, "Settings"},
                                                      {Section::monitoring, "Monitoring"},
                                                      {Section::infrastructure, "Infrastructure"},
                                                      {Section::payments, "Payments"},
                                                      {Section::issues, "Issues"},
                                                      {Section::agents, "AI agents"}}) {
        // The texts are kept in a deque because the rows hold plain pointers to their characters.
        // Adding to the end of a deque leaves the earlier strings where they are, while a vector
        // would move them as it grows and leave the pointers behind.
        pillPlaces.push_back("Return on the header's error pill, from " + page +
                             ": the failing page's first control");
        rows.push_back({.where = pillPlaces.back().c_str(),
                        .section = section,
                        .prepare = githubFailed,
                        .from = errorPill,
                        .action = press(kReturn),
                        .holder = failingPagesFirst});
        // The second row of the pair differs in the device. Clicked with the pointer, the pill
        // does not take the focus first; it stays in the page, and the row is not judged for a
        // ring.
        pillPlaces.push_back("a click on the header's error pill, from " + page +
                             " with the keyboard in the page: the failing page's first control");
        rows.push_back({.where = pillPlaces.back().c_str(),
                        .section = section,
                        .prepare = githubFailed,
                        .from = [](OpenPanel& open) -> QWidget* {
                            // The start is a control of the page that is about to be replaced. The
                            // focus has to be moved because its page goes and not because the pill
                            // had it.
                            return FocusMemory::firstTabStopIn(open.find<ContentArea>()->page());
                        },
                        .action =
                            [](OpenPanel& open) {
                                QWidget* pill = open.controller->rootView().header()->attention();
                                X11Session::click(pill->mapToGlobal(pill->rect().center()));
                            },
                        .holder = failingPagesFirst,
                        .keyed = false});
    }
    // One row on a panel of its own; a failed step ends the row, not the walk.
    test::KeyboardRules rules;
    // QB_WALK_STATES=<regular expression> walks only the rows whose place it finds, and no part.
    static const std::optional<std::regex> chosen = []() -> std::optional<std::regex> {
        // Read once for the process. An unset or empty variable gives no filter, and then the rows
        // and the parts are all walked. The pattern is searched in the row's text, so a part of it
        // is enough.
        const QByteArray pattern = qgetenv("QB_WALK_STATES");
        return pattern.isEmpty() ? std::nullopt : std::optional<std::regex>(pattern.toStdString());
    }();
    const auto walk = [&bus, &rules](const Row& row, PanelSize size) {
        // The filter looks at the place alone, not at the size, so a chosen row still runs at both
        // sizes.
        if (chosen && !std::regex_search(row.where, *chosen))
            return;
        SCOPED_TRACE(std::string(row.where) + (size == PanelSize::compact ? ", compact" : ""));
        // The server has to own its name on the bus before the notification service is made
        // further down, as the service looks for it when it starts. Kept outside the block so that
        // it lives as long as the row.
        std::unique_ptr<test::FakeNotificationServer> server;
        if (row.notificationServer) {
            server = std::make_unique<test::FakeNotificationServer>(bus.address());
            ASSERT_TRUE(server->own());
        }
        // Made before the panel, so that accessibility is served from the panel's first moment and
        // until after its end. Where the bus is not installed the row runs without it, and its
        // checks leave out what they cannot know.
        std::optional<ScreenReaderBus> reader;
        if (row.screenReader && ScreenReaderBus::installed()) {
            reader.emplace();
            ASSERT_TRUE(ScreenReaderBus::active()) << "Qt serves the accessibility bus";
        }
        // The executor for the keyring is given when the panel is made and cannot be put in later.
        // Null stands for the ordinary one.
        OpenPanel open(row.section, row.setup ? OpenPanel::Setup::shown : OpenPanel::Setup::done,
                       row.setup ? static_cast<int>(*row.setup) : 0, size,
                       row.keyringHeld ? std::make_shared<test::HeldExecutor>() : nullptr);
        std::unique_ptr<NotificationService> notifications;
        // Made after the panel and therefore destroyed before it, which it needs because it works
        // on the panel's root. The row goes on once the settings know that notifications can be
        // requested.
        if (row.notificationServer || row.notificationServiceAlone) {
            notifications = std::make_unique<NotificationService>(open.harness.root(), *open.harness.defaults,
                                                                  bus.connect(QStringLiteral("service")));
            ASSERT_TRUE(X11Session::waitUntil(
                [&] { return open.model.facets().settings.canRequestNotifications(); }));
        }
        // Rows in Settings get a second project, since several of them remove or switch projects
        // and need one to go to. It is added before the pane is asked for, because adding a
        // project changes what is shown.
        if (row.section == Section::settings) {
            ASSERT_TRUE(open.model.addProject("second"));
        }
        // An order of its own is set for the Sections pane, so that there is something to reset
        // and the button for it shows. Comparing the optional with a value is false when the row
        // names no pane.
        if (row.pane == SettingsPane::sections)
            open.model.facets().settings.setSectionOrder({std::string(rawValue(Section::deployments))});
        if (row.pane) {
            open.model.facets().navigation.setSettingsPaneRequest(*row.pane);
            X11Session::settle(100);
        }
        ASSERT_TRUE(open.active());
        // The row's text with the size added, used in all reports of this row. It is a string of
        // its own since the hook below refers to it during the whole preparation.
        const std::string where = std::string(row.where) + (size == PanelSize::compact ? ", compact" : "");
        // The rules after every key of the row's setup (the path to its action), wherever the
        // keyboard then is in the open panel: on a control Tab reaches, in view and seen.
        int keys = 0;
        // The hook is called after keys sent through the session and judges the places passed on
        // the way to the row's start. It refers to variables of this function, so it has to be
        // taken away before they end.
        X11Session::afterKey() = [&open, &rules, &where, &keys] {
            ++keys;
            QWidget* panel = &open.controller->panel();
            // Judged once a hand-off the key set off (queued to the next pass) has landed.
            X11Session::waitUntil(
                [panel] {
                    const QWidget* now = QApplication::focusWidget();
                    return !panel->isVisible() ||
                           (now != nullptr &&
                            ((now->focusPolicy() & Qt::TabFocus) != 0 || now->window() != panel));
                },
                1000);
            // Asked again after the wait, because the focus may have moved during it. The cases in
            // which the panel does not have the keyboard, such as an open menu or another window,
            // are left to the row's own checks.
            QWidget* focused = QApplication::focusWidget();
            // A list or menu the key opened holds the keyboard in a window of its own.
            if (!panel->isVisible() || !panel->isActiveWindow() ||
                QApplication::activePopupWidget() != nullptr ||
                (focused != nullptr && focused->window() != panel))
                return;
            // The number of the key is part of the text, so a report from a long preparation leads
            // to the press that caused it.
            const std::string step = where + ", key " + std::to_string(keys) + " of its setup";
            if (focused == nullptr) {
                rules.report(step, "handed", nullptr, "holds the keyboard: it was dropped");
                return;
            }
            // The second of these takes the focus away for a moment to compare the looks and gives
            // it back. It comes last so that it does not disturb what the first one judges.
            rules.checkRestsOnAControl(step);
            rules.checkSeenNow(step);
        };
        // Whichever way the function is left, also through a fatal assertion, the hook is cleared.
        // It would otherwise be called in the next row with references to a panel that no longer
        // exists.
        const auto noMoreKeys = qScopeGuard([] { X11Session::afterKey() = nullptr; });
        if (row.prepare) {
            // The mark and the check after it concern this preparation alone. Failures of earlier
            // rows do not count, so one bad row does not silence the ones after it.
            const int before = resultsSoFar();
            row.prepare(open);
            if (fatalSince(before))
                return;
        }
        // Polled first, since the control may appear a little after the preparation. It is then
        // taken once and the walk compares with that one, so a control replaced on the way leads
        // to a failure and not to an endless search.
        if (row.from) {
            ASSERT_TRUE(X11Session::waitUntil([&] { return row.from(open) != nullptr; }));
            QWidget* from = row.from(open);
            if (QApplication::focusWidget() != from) {
                ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == from; }));
            }
        }
        // Taken after the Tab walk, which may scroll the pane by itself. Only a change made by the
        // action is to be noticed.
        const int scrolled = paneScroll(open);
        // The address is taken before the action, because the control may be deleted by it.
        // Afterwards it serves for comparison alone.
        const QWidget* waited = row.waitsOn ? row.waitsOn(open) : nullptr;
        // Where Qt's own fallback would put the keyboard, should the control holding it go.
        const QPointer<QWidget> held = QApplication::focusWidget();
        // Worked out while the control still exists and is in the chain. If the action removes the
        // control and the focus turns up exactly here, it was probably Qt that moved it and not
        // the program, which is what the rule about handing on looks at.
        const QWidget* const fallback = held ? nextStopAfter(held) : nullptr;
        // The action's own keys are judged once it is done (below): a look taken between them
        // would move the keyboard under it.
        X11Session::afterKey() = nullptr;
        // The trail and the recorder are made as late as possible, so that they contain the action
        // and nothing of the way to it. Both go on recording through the pause after it.
        const FocusTrail trail;
        const AccessibilityEvents events;
        // The same kind of mark as for the preparation. A failed action ends the row here, as the
        // checks below would only report consequences of it.
        const int before = resultsSoFar();
        row.action(open);
        if (fatalSince(before))
            return;
        // Work that the action queued, such as handing on the focus or rebuilding a page, gets
        // time to finish. The expected control is looked up after this, so it is the one on the
        // final page.
        X11Session::settle(300);
        // Without a holder of its own, the row asks only that the keyboard was handed on (rule 2).
        QWidget* holder = row.holder ? row.holder(open) : nullptr;
        // Fatal when the row names a control that is not there, with the panel's state in the
        // message, since a panel that closed by mistake is a frequent reason. The focus itself
        // gets another second to arrive.
        if (row.holder) {
            ASSERT_NE(holder, nullptr)
                << "the control that must hold the keyboard is not shown; the panel is "
                << (open.controller->panel().isVisible() ? "open" : "closed");
            EXPECT_TRUE(X11Session::waitUntil([&] { return QApplication::focusWidget() == holder; }, 1000))
                << "the keyboard is on " << focusedName() << ", not " << FocusTrail::describe(holder);
        }
        // The rule after every row: the keyboard is on a shown, named, enabled control of the open panel.
        EXPECT_TRUE(test::keyboardOnAControl(*open.controller));
        // The comparison with an empty list prints the names of the controls concerned when it
        // fails. The place where the focus was allowed to wait is passed on, so that it is not
        // held against the row.
        EXPECT_EQ(trail.lost(waited), std::vector<std::string>{})
            << "the keyboard went through controls on their way out";
        if (row.also)
            row.also(open, Seen{scrolled, events});
        // The four rules (the order is the walks' below): handed, in view, and seen, last, since
        // it takes the keyboard away for a moment.
        if (held.isNull() || !held->isVisible() || !held->isEnabled())
            rules.checkHanded(where, fallback, holder);
        // Asked for each row, also for those with the pointer. A focus outside the visible part is
        // of no use however it got there.
        rules.checkInView(where, QApplication::focusWidget());
        // For rows made with the pointer or by the program no ring is due, so the two checks about
        // it are left out. They take the focus away briefly, and nothing that depends on it
        // follows.
        if (row.keyed) {
            rules.checkRestsOnAControl(where);
            rules.checkSeenNow(where);
        }
    };
    // At the regular size, then at the compact one, where panes scroll more.
    for (const PanelSize size : {PanelSize::regular, PanelSize::compact}) {
        const test::ScopedPanelSize metrics(size);
        // `walk` is a lambda, and a fatal assertion in it returns to this loop. The table
        // therefore goes on after a failed row, and the trace printed with the failure names the
        // row and the size.
        for (const Row& row : rows)
            walk(row, size);
    }
    {
        // These rows are run once. The size is set for the block and given to each row as well,
        // the same pair as in the loop above.
        const test::ScopedPanelSize metrics(PanelSize::compact);
        for (const Row& row : compactRows)
            walk(row, PanelSize::compact);
    }
    // With a filter set the run is meant for looking at a few rows, so the long walks are left
    // out. The check for the kinds of control has to be left out with them, as it counts what
    // those walks have reached.
    if (chosen)
        return;
    // Every part walked with Tab and Shift+Tab; focus seen on every kind of control, in both looks.
    walkEveryPart(rules);
    // Nine kinds in two looks give eighteen checks. They guard the walks themselves: if a page
    // changed so that, say, no switch in its off state was met any more, the rule about visible
    // focus would pass without having been applied to one.
    for (const char* appearance : {"light", "dark"})
        for (const char* kind : {"push button", "flat button", "default button", "switch, on", "switch, off",
                                 "segmented picker", "swatch", "row button", "list entry"})
            EXPECT_EQ(rules.kindsReached(appearance).count(kind), 1U)
                << "the walks reached no " << kind << " in the " << appearance
                << " appearance, so its ring went unchecked";
}

} // namespace keyboard_focus_x11_test
} // namespace quillbrook
