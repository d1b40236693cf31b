// Where the keyboard goes on keys beyond Tab, on the real keyboard through XTest under the window
// manager: Escape in an open list closes the list alone, the notes list is walked in the order it
// is drawn, and a control reached from outside a scroll area is scrolled into view.
#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "core/state/SettingsPane.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/navigation/TabStrip.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/integrations/CatalogView.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/BehaviorPaneView.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SettingsControls.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/KeyboardHolder.h"
#include "x11/OpenedPanel.h"
#include "x11/X11Session.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace quillbrook {
namespace keyboard_handed_x11_test {

using test::X11Session;
using namespace test::keysym;

constexpr xcb_keysym_t kSpace = 0x0020;
constexpr xcb_keysym_t kHome = 0xff50;
constexpr xcb_keysym_t kArrowUp = 0xff52;
constexpr xcb_keysym_t kArrowDown = 0xff54;
constexpr xcb_keysym_t kPageUp = 0xff55;
constexpr xcb_keysym_t kPageDown = 0xff56;

// The panel open on `section` (Settings on `pane`), with the keyboard, the pointer out of the way.
struct Panel {
    explicit Panel(Section section, SettingsPane pane = SettingsPane::projects) : model(harness.build()) {
        X11Session::movePointer({100, 900});
        model.setShowOnboarding(false);
        model.facets().navigation.setSettingsPaneRequest(pane);
        model.navigate(section);
        controller = test::openedPanel(harness);
    }
    bool active() const {
        return X11Session::waitUntil([&] { return controller->panel().isActiveWindow(); });
    }
    template <typename T> T* find() const { return test::visibleChild<T>(controller->rootView()); }

    test::ModelHarness harness;
    ModelCore& model;
    std::unique_ptr<NotchController> controller;
};

std::string focusName() {
    return test::describeFocus(QApplication::focusWidget());
}

// Escape with a combo box's list open closes the list alone: the panel stays open and the
// keyboard is back on the combo box.
TEST(KeyboardHandedX11Test, EscapeInAnOpenListClosesTheListAlone) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    struct Row {
        const char* where;
        Section section;
        SettingsPane pane;
        std::function<void(Panel&)> prepare;
        std::function<QComboBox*(Panel&)> combo;
    };
    const std::vector<Row> rows = {
        {"Behaviour's display picker", Section::settings, SettingsPane::behavior, [](Panel&) {},
         [](Panel& open) -> QComboBox* {
             auto* pane = open.find<BehaviorPaneView>();
             return pane != nullptr ? pane->displayPicker() : nullptr;
         }},
        {"a note's language", Section::notes, SettingsPane::projects,
         [](Panel& open) {
             ASSERT_TRUE(open.model.addSnippet("echo ship"));
             X11Session::settle(100);
             auto* page = open.find<NotesPage>();
             ASSERT_NE(page, nullptr);
             ASSERT_FALSE(page->view().noteEntriesInOrder().empty());
             page->view().noteEntriesInOrder().front()->click();
             X11Session::settle(100);
         },
         [](Panel& open) -> QComboBox* {
             auto* page = open.find<NotesPage>();
             return page != nullptr ? page->view().languagePicker() : nullptr;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        Panel open(row.section, row.pane);
        ASSERT_TRUE(open.active());
        row.prepare(open);
        QComboBox* combo = nullptr;
        ASSERT_TRUE(X11Session::waitUntil([&] { return (combo = row.combo(open)) != nullptr; }));
        combo->setFocus(Qt::TabFocusReason);
        X11Session::pressKey(kSpace);
        ASSERT_TRUE(X11Session::waitUntil([&] { return combo->view()->isVisible(); })) << "the list opens";
        X11Session::pressKey(kEscape);
        EXPECT_TRUE(X11Session::waitUntil([&] { return !combo->view()->isVisible(); })) << "the list closes";
        X11Session::settle(200);
        EXPECT_TRUE(open.model.isExpanded()) << "the panel stays open";
        EXPECT_TRUE(X11Session::waitUntil([&] { return QApplication::focusWidget() == combo; }))
            << focusName();
        // The next Escape, with nothing open inside the panel, closes it.
        X11Session::pressKey(kEscape);
        EXPECT_TRUE(X11Session::waitUntil([&] { return !open.model.isExpanded(); }));
    }
}

// The notes list as it is drawn, newest first: Down from the scratchpad reaches the newest note,
// Down goes on down the list, Home and End reach its ends, and Tab follows the same order.
TEST(KeyboardHandedX11Test, TheNotesListIsWalkedAsItIsDrawn) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    Panel open(Section::notes);
    ASSERT_TRUE(open.active());
    for (const char* body : {"first", "second", "third"})
        ASSERT_TRUE(open.model.addSnippet(body));
    X11Session::settle(100);
    auto* page = open.find<NotesPage>();
    ASSERT_NE(page, nullptr);
    NotesView& view = page->view();
    std::vector<ListEntry*> drawn = view.noteEntriesInOrder();
    ASSERT_EQ(drawn.size(), 3U);
    std::sort(drawn.begin(), drawn.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    ASSERT_EQ(drawn.front()->detailText().contains("third"), true) << "newest first on screen";

    view.scratchpadEntry()->setFocus(Qt::TabFocusReason);
    for (const ListEntry* expected : drawn) {
        X11Session::pressKey(kArrowDown);
        EXPECT_EQ(QApplication::focusWidget(), expected) << focusName();
    }
    X11Session::pressKey(kHome);
    EXPECT_EQ(QApplication::focusWidget(), view.scratchpadEntry()) << focusName();
    X11Session::pressKey(kEnd);
    EXPECT_EQ(QApplication::focusWidget(), drawn.back()) << focusName();
    X11Session::pressKey(kArrowUp);
    EXPECT_EQ(QApplication::focusWidget(), drawn[1]) << focusName();

    view.scratchpadEntry()->setFocus(Qt::TabFocusReason);
    for (const ListEntry* expected : drawn) {
        X11Session::pressKey(kTab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << focusName();
    }

    // A note opened from the list: its controls come next for Tab, where they are drawn, before
    // the tab strip under the page.
    X11Session::pressKey(kReturn);
    ASSERT_TRUE(X11Session::waitUntil(
        [&] { return view.titleField() != nullptr && view.titleField()->isVisible(); }));
    ASSERT_EQ(QApplication::focusWidget(), drawn.back()) << focusName();
    X11Session::pressKey(kTab);
    EXPECT_EQ(QApplication::focusWidget(), view.titleField()) << focusName();
}

// Ctrl+N makes a note wherever the keyboard is while the notes show, and the new note's title
// takes what is typed next: from the tab strip, and from a note's language picker, whose
// type-ahead would otherwise take the title as a language.
TEST(KeyboardHandedX11Test, CtrlNMakesANoteFromAnywhereOnThePage) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    struct Row {
        const char* where;
        std::function<QWidget*(Panel&, NotesView&)> from;
    };
    const std::vector<Row> rows = {
        {"the tab strip", [](Panel& open, NotesView&) -> QWidget* { return open.find<TabStrip>(); }},
        {"a note's language picker",
         [](Panel&, NotesView& view) -> QWidget* {
             if (view.noteEntriesInOrder().empty())
                 return nullptr;
             view.noteEntriesInOrder().front()->click();
             X11Session::settle(100);
             return view.languagePicker();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        Panel open(Section::notes);
        ASSERT_TRUE(open.active());
        ASSERT_TRUE(open.model.addSnippet("echo ship"));
        X11Session::settle(100);
        auto* page = open.find<NotesPage>();
        ASSERT_NE(page, nullptr);
        NotesView& view = page->view();
        QWidget* from = row.from(open, view);
        ASSERT_NE(from, nullptr);
        from->setFocus(Qt::TabFocusReason);
        X11Session::pressKey('n', {kControl});
        ASSERT_TRUE(X11Session::waitUntil([&] { return view.noteEntriesInOrder().size() == 2; }))
            << "no note made";
        ASSERT_TRUE(X11Session::waitUntil([&] { return QApplication::focusWidget() == view.titleField(); }))
            << focusName();
        ASSERT_TRUE(X11Session::type("plan"));
        EXPECT_EQ(view.titleField()->text(), "plan");
    }
}

// Whether `widget` lies whole inside every scroll area above it.
::testing::AssertionResult inView(const QWidget* widget) {
    if (widget == nullptr)
        return ::testing::AssertionFailure() << "nothing has the keyboard";
    for (const QWidget* above = widget->parentWidget(); above != nullptr; above = above->parentWidget())
        if (const auto* area = qobject_cast<const QScrollArea*>(above); area != nullptr) {
            const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
            if (!area->viewport()->rect().contains(shown))
                return ::testing::AssertionFailure()
                       << test::describeFocus(widget) << " at " << shown.y() << ".." << shown.bottom()
                       << " outside its area's 0.." << area->viewport()->rect().bottom();
        }
    return ::testing::AssertionSuccess();
}

// A Tab from the settings list into a pane scrolled down lands on the pane's first control, and
// the pane scrolls to show it: what is typed next is seen.
TEST(KeyboardHandedX11Test, ATabIntoAScrolledPaneShowsWhereItLands) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    Panel open(Section::settings, SettingsPane::projects);
    ASSERT_TRUE(open.active());
    auto* screen = open.find<SettingsScreenView>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(X11Session::waitUntil([&] { return open.find<ProjectsPaneView>() != nullptr; }));
    QScrollArea* area = screen->paneScrollArea();
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the pane is taller than the panel";
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QWidget* chosen = nullptr;
    for (SettingsSidebarItem* item : screen->sidebarItems())
        if (item->focusPolicy() & Qt::TabFocus)
            chosen = item;
    ASSERT_NE(chosen, nullptr);
    chosen->setFocus(Qt::TabFocusReason);
    X11Session::pressKey(kTab);
    QLineEdit* name = open.find<ProjectsPaneView>()->nameField();
    ASSERT_EQ(QApplication::focusWidget(), name) << focusName();
    EXPECT_TRUE(X11Session::waitUntil([&] { return inView(name); })) << inView(name).message();
}

// The page keys in the integrations catalogue's list move the keyboard a page of entries, and the
// entry that holds it stays in view: the list never scrolls away from it.
TEST(KeyboardHandedX11Test, ThePageKeysInTheCatalogueMoveAlongItsEntries) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    Panel open(Section::settings, SettingsPane::integrations);
    ASSERT_TRUE(open.active());
    CatalogView* catalogue = nullptr;
    ASSERT_TRUE(X11Session::waitUntil([&] { return (catalogue = open.find<CatalogView>()) != nullptr; }));
    const std::vector<CatalogRow*>& rows = catalogue->rows();
    ASSERT_GT(rows.size(), 2U);
    rows.front()->setFocus(Qt::TabFocusReason);
    X11Session::pressKey(kPageDown);
    QWidget* down = QApplication::focusWidget();
    EXPECT_NE(down, rows.front()) << focusName();
    EXPECT_TRUE(X11Session::waitUntil([&] { return inView(QApplication::focusWidget()); }))
        << inView(QApplication::focusWidget()).message();
    X11Session::pressKey(kPageDown);
    X11Session::pressKey(kPageDown);
    X11Session::pressKey(kPageDown);
    X11Session::pressKey(kPageUp);
    EXPECT_TRUE(X11Session::waitUntil([&] { return inView(QApplication::focusWidget()); }))
        << inView(QApplication::focusWidget()).message();
    for (int press = 0; press < static_cast<int>(rows.size()); ++press)
        X11Session::pressKey(kPageUp);
    EXPECT_EQ(QApplication::focusWidget(), rows.front()) << focusName();
    EXPECT_TRUE(X11Session::waitUntil([&] { return inView(rows.front()); }))
        << inView(rows.front()).message();
}

// A click on another catalogue entry while the keyboard is in the shown integration's card: the
// card goes, and the keyboard goes to the first control of what shows in its place.
TEST(KeyboardHandedX11Test, AClickOnAnotherCatalogueEntryKeepsTheKeyboardOnAControl) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    Panel open(Section::settings, SettingsPane::integrations);
    ASSERT_TRUE(open.active());
    CatalogView* catalogue = nullptr;
    ASSERT_TRUE(X11Session::waitUntil([&] { return (catalogue = open.find<CatalogView>()) != nullptr; }));
    const std::vector<CatalogRow*>& rows = catalogue->rows();
    ASSERT_GT(rows.size(), 2U);
    QWidget* inCard = nullptr;
    ASSERT_TRUE(X11Session::waitUntil([&] {
        return catalogue->pane() != nullptr &&
               (inCard = FocusMemory::firstTabStopIn(catalogue->pane())) != nullptr;
    }));
    inCard->setFocus(Qt::TabFocusReason);
    QWidget* const before = catalogue->pane();
    CatalogRow* other = nullptr;
    for (CatalogRow* row : rows)
        if (!row->row().selected && other == nullptr)
            other = row;
    ASSERT_NE(other, nullptr);
    X11Session::click(other->mapToGlobal(other->rect().center()));
    ASSERT_TRUE(X11Session::waitUntil([&] { return catalogue->pane() != before; }));
    X11Session::settle(200);
    EXPECT_TRUE(test::keyboardOnAControl(*open.controller));
}

} // namespace keyboard_handed_x11_test
} // namespace quillbrook
