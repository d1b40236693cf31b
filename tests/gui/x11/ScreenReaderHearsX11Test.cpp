// What a screen reader hears as the keyboard goes through the open panel, typed on the real
// keyboard with the desktop's accessibility bus up (so Qt makes its accessibility events) and the
// events recorded as they pass the application's update handler: each field is named as the
// keyboard reaches it, its focus event before any caret or selection event of its own, and an
// action whose outcome renames the button that keeps the keyboard is told in words, or moves the
// keyboard on.
#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "core/state/SettingsPane.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/navigation/ContentArea.h"
#include "gui/navigation/TabStrip.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/focus/FocusView.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/pages/setup/SetupFlow.h"
#include "gui/pages/setup/SetupView.h"
#include "gui/shell/PanelHeader.h"
#include "x11/AccessibilityEvents.h"
#include "x11/OpenedPanel.h"
#include "x11/ScreenReaderBus.h"
#include "x11/X11Session.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillbrook {
namespace screen_reader_hears_x11_test {

using test::AccessibilityEvents;
using test::OpenPanel;
using test::ScreenReaderBus;
using test::X11Session;
using namespace test::keysym;

constexpr xcb_keysym_t kSpace = 0x20;

bool isField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

std::string describe(const QObject* object) {
    if (object == nullptr)
        return "nothing";
    QAccessibleInterface* about = QAccessible::queryAccessibleInterface(const_cast<QObject*>(object));
    const QString name = about != nullptr ? about->text(QAccessible::Name) : QString();
    return std::string(object->metaObject()->className()) + " \"" + name.toStdString() + "\"";
}

// The place a screen reader heard last among `events`, or `before` when none is there.
const QObject* lastHeard(const AccessibilityEvents& events, const QObject* before = nullptr) {
    for (const auto& event : events.all())
        if (event.type == QAccessible::Focus)
            before = event.object;
    return before;
}

// Whether the control holding the keyboard after `events`, `now`, was told of a caret or a
// selection before a focus event named it; `heard` is the place heard before them.
std::string toldBeforeItsName(const AccessibilityEvents& events, const QObject* heard, const QWidget* now) {
    for (const auto& event : events.all()) {
        if (event.type == QAccessible::Focus)
            heard = event.object;
        else if ((event.type == QAccessible::TextCaretMoved ||
                  event.type == QAccessible::TextSelectionChanged) &&
                 event.object == now && heard != now)
            return describe(now) +
                   (event.type == QAccessible::TextCaretMoved ? ": its caret" : ": its selection") +
                   " told before its focus event";
    }
    return {};
}

class ScreenReaderHearsX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!X11Session::available())
            GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
        if (!ScreenReaderBus::installed())
            GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
        m_bus.emplace();
        ASSERT_TRUE(ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    }
    void TearDown() override { m_bus.reset(); }

    // Tab round the window from where the keyboard is, until it is back there (or `limit`
    // presses): after each press, the field that took the keyboard must have been named by a
    // focus event before any caret or selection event of its own reached the screen reader.
    static void tabRound(AccessibilityEvents& events, const std::string& part, std::set<std::string>& fields,
                         int limit = 90) {
        const QWidget* start = QApplication::focusWidget();
        const QObject* heard = lastHeard(events);
        for (int press = 1; press <= limit; ++press) {
            events.clear();
            const QWidget* before = QApplication::focusWidget();
            X11Session::pressKey(kTab);
            X11Session::waitUntil([&] { return QApplication::focusWidget() != before; }, 500);
            X11Session::settle(20);
            const QWidget* now = QApplication::focusWidget();
            const std::string fault = toldBeforeItsName(events, heard, now);
            if (!fault.empty())
                ADD_FAILURE() << "[" << part << ", press " << press << "] " << fault;
            heard = lastHeard(events, heard);
            if (now != nullptr && isField(now))
                fields.insert(describe(now));
            if (now == start || now == nullptr)
                return;
        }
    }

private:
    std::optional<ScreenReaderBus> m_bus;
};

// Every field of every page, settings pane and setup step, each reached for the first time.
TEST_F(ScreenReaderHearsX11Test, EachFieldIsNamedAsTheKeyboardFirstReachesIt) {
    std::set<std::string> fields;
    {
        OpenPanel open(Section::overview);
        ASSERT_TRUE(open.active());
        AccessibilityEvents events;
        for (const Section section : kAllSections) {
            if (section == Section::settings)
                continue;
            open.model.navigate(section);
            ContentArea* content = open.controller->rootView().content();
            X11Session::waitUntil([&] { return FocusMemory::firstTabStopIn(content) != nullptr; }, 1000);
            X11Session::settle(60);
            tabRound(events, "the page " + std::string(rawValue(section)), fields);
        }
        for (const SettingsPane pane :
             {SettingsPane::projects, SettingsPane::integrations, SettingsPane::appearance,
              SettingsPane::layout, SettingsPane::sections, SettingsPane::behavior,
              SettingsPane::notifications, SettingsPane::data}) {
            open.model.navigate(Section::settings);
            open.model.facets().navigation.setSettingsPaneRequest(pane);
            X11Session::waitUntil(
                [&] {
                    auto* screen = open.find<SettingsScreenView>();
                    return screen != nullptr && screen->paneContent() != nullptr &&
                           FocusMemory::firstTabStopIn(screen->paneContent()) != nullptr;
                },
                1000);
            X11Session::settle(60);
            tabRound(events, "settings pane " + std::to_string(static_cast<int>(pane)), fields);
        }
    }
    for (const SetupStep step : kAllSetupSteps) {
        OpenPanel open(Section::overview, OpenPanel::Setup::shown, static_cast<int>(step));
        ASSERT_TRUE(open.active());
        AccessibilityEvents events;
        X11Session::waitUntil([&] { return open.find<SetupView>() != nullptr; }, 1000);
        tabRound(events, "the setup's step " + std::to_string(static_cast<int>(step) + 1), fields);
    }
    // The walk reached the fields a user meets first: the setup's project name, the keys, the
    // notes' search and the settings' fields among them.
    EXPECT_GE(fields.size(), 10U);
    std::string reached;
    for (const std::string& field : fields)
        reached += field + "\n";
    RecordProperty("fields", reached);
}

// An action pressed from the keyboard whose button keeps the keyboard under a new name ends in a
// move of the keyboard to what it opened, or in its outcome said: a renamed button alone is not
// heard by every screen reader.
TEST_F(ScreenReaderHearsX11Test, AnActionThatRenamesItsButtonIsHeard) {
    struct Row {
        const char* where;
        Section section;
        std::optional<SetupStep> setup;
        // The button the keyboard is brought to, then the key.
        std::function<QAbstractButton*(OpenPanel&)> button;
        xcb_keysym_t key;
    };
    const auto forward = [](OpenPanel& open) -> QAbstractButton* {
        SetupView* setup = open.find<SetupView>();
        return setup != nullptr ? setup->forwardButton() : nullptr;
    };
    const auto primary = [](OpenPanel& open) -> QAbstractButton* {
        FocusView* focus = open.find<FocusView>();
        return focus != nullptr ? focus->primaryButton() : nullptr;
    };
    const std::vector<Row> rows = {
        {"Return on the setup's Get started", Section::overview, SetupStep::welcome, forward, kReturn},
        {"Return on the setup's Continue", Section::overview, SetupStep::project, forward, kReturn},
        {"Return on Continue into the setup's last step", Section::overview, SetupStep::behavior, forward,
         kReturn},
        {"Return on the focus session's Start", Section::focus, std::nullopt, primary, kReturn},
        {"Space on the focus session's Start", Section::focus, std::nullopt, primary, kSpace},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        OpenPanel open(row.section, row.setup ? OpenPanel::Setup::shown : OpenPanel::Setup::done,
                       row.setup ? static_cast<int>(*row.setup) : 0);
        ASSERT_TRUE(open.active());
        ASSERT_TRUE(X11Session::waitUntil([&] { return row.button(open) != nullptr; }, 1000));
        QAbstractButton* button = row.button(open);
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == button; }));
        const QString before = button->text();
        AccessibilityEvents events;
        X11Session::pressKey(row.key);
        X11Session::settle(300);
        // Where the keyboard lands, a field is named before its caret.
        EXPECT_EQ(toldBeforeItsName(events, button, QApplication::focusWidget()), "");
        bool moved = false;
        bool said = false;
        for (const auto& event : events.all()) {
            moved = moved || (event.type == QAccessible::Focus && event.object != button);
            said = said || (event.type == QAccessible::Alert && !event.name.isEmpty());
        }
        // The row acts: the setup goes on, the session starts.
        QAbstractButton* after = row.button(open);
        EXPECT_TRUE(after == nullptr || after != button || button->text() != before || moved)
            << "the action did nothing";
        EXPECT_TRUE(moved || said) << "the keyboard stays on " << describe(QApplication::focusWidget())
                                   << " and nothing is said";
    }
}

// Ctrl and a digit moves the keyboard into the page it opens, whose first control names only
// itself: the page is named once, as its tab is, after the keyboard's place. From the tab strip
// the strip's own entry says it.
TEST_F(ScreenReaderHearsX11Test, CtrlAndADigitNamesThePageItOpensOnce) {
    struct Row {
        const char* from;
        std::function<bool(OpenPanel&, QWidget*)> reached;
        int said;
    };
    const std::vector<Row> rows = {
        {"the page's first control",
         [](OpenPanel& open, QWidget* focused) {
             return open.controller->rootView().content()->isAncestorOf(focused);
         },
         1},
        {"the header's project switcher",
         [](OpenPanel& open, QWidget* focused) {
             return focused == open.controller->rootView().header()->switcher();
         },
         1},
        {"the tab strip",
         [](OpenPanel&, QWidget* focused) { return qobject_cast<TabStrip*>(focused) != nullptr; }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        OpenPanel open(Section::overview);
        ASSERT_TRUE(open.active());
        ContentArea* content = open.controller->rootView().content();
        ASSERT_TRUE(
            X11Session::waitUntil([&] { return FocusMemory::firstTabStopIn(content) != nullptr; }, 1000));
        ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return row.reached(open, focused); }));
        AccessibilityEvents events;
        X11Session::pressKey('2', {kControl});
        X11Session::settle(300);
        ASSERT_NE(open.model.section(), Section::overview) << "Ctrl+2 opened no page";
        const TabStrip* strip = nullptr;
        for (const TabStrip* shown : open.controller->rootView().findChildren<TabStrip*>())
            if (shown->isVisible())
                strip = shown;
        ASSERT_NE(strip, nullptr);
        const QString page = strip->paintedItem(1).name;
        int said = 0;
        bool placed = false;
        for (const auto& event : events.all()) {
            placed = placed || event.type == QAccessible::Focus;
            if (event.type == QAccessible::Alert && event.name.contains(page)) {
                ++said;
                EXPECT_TRUE(placed) << "the page is named before the keyboard's place";
            }
        }
        EXPECT_EQ(said, row.said) << page.toStdString();
    }
}

// The objects of `object`'s tree a screen reader finds focused.
void focusedIn(QAccessibleInterface* object, std::vector<std::string>& found) {
    if (object == nullptr || !object->isValid() || object->state().invisible)
        return;
    if (object->state().focused)
        found.push_back(describe(object->object()));
    for (int index = 0; index < object->childCount(); ++index)
        focusedIn(object->child(index), found);
}

// One place holds the keyboard: the note's text, not the parts around it that stand for it.
TEST_F(ScreenReaderHearsX11Test, OnlyTheNotesTextIsFocusedWhileItHasTheKeyboard) {
    OpenPanel open(Section::notes);
    ASSERT_TRUE(open.active());
    auto* page = open.find<NotesPage>();
    ASSERT_NE(page, nullptr);
    RichTextEditor& editor = page->view().editorFrame()->editor();
    ASSERT_TRUE(OpenPanel::tabUntil([&](QWidget* focused) { return focused == &editor; }));
    std::vector<std::string> focused;
    focusedIn(QAccessible::queryAccessibleInterface(&open.controller->panel()), focused);
    std::string listed;
    for (const std::string& object : focused)
        listed += object + "\n";
    EXPECT_EQ(focused.size(), 1U) << listed;
}

} // namespace screen_reader_hears_x11_test
} // namespace quillbrook
