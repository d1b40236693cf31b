// With a screen reader listening on the desktop's accessibility bus, letters typed on the real
// keyboard just before a click on another note or a shortcut that changes the page reach the note
// they were typed into: Qt's accessibility bridge holds each key until the bus's registry answered,
// while the click and the shortcut come straight from the server. Through the bridge itself, with
// the registry answering at once and with a screen reader's keystroke listener answering after
// 0.3 s (the bridge gives up on it after 0.1 s and sends the keys on).

#include "app/model/ModelFacets.h"
#include "gui/design/keyboard/InputOrder.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/OpenedPanel.h"
#include "x11/ScreenReaderBus.h"
#include "x11/ScreenReaderKeyListener.h"
#include "x11/ScreenReaderListener.h"
#include "x11/X11Session.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace quillbrook {
namespace input_order_x11_test {

using test::X11Session;

// Counts the key presses that reached the panel's windows as the bridge's copies (no time).
class CopyCounter : public QObject {
public:
    CopyCounter() { QApplication::instance()->installEventFilter(this); }
    int copies = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType() && event->type() == QEvent::KeyPress && !event->spontaneous() &&
            static_cast<const QKeyEvent*>(event)->timestamp() == 0 &&
            static_cast<const QKeyEvent*>(event)->nativeScanCode() != 0)
            ++copies;
        return false;
    }
};

// Whether the bridge comes to hold the keys (`holding`) or to let them go: a Shift pressed on the
// panel reaches it as the bridge's copy, or without one.
bool bridgeComesTo(bool holding) {
    constexpr xcb_keysym_t kShift = 0xffe1;
    for (int probe = 0; probe < 20; ++probe) {
        CopyCounter counter;
        X11Session::pressKey(kShift);
        if (X11Session::waitUntil([&] { return counter.copies > 0; }, 250) == holding)
            return true;
    }
    return false;
}

// `word` (lower-case letters) typed at once, and what `then` sends right after it, in one go: the
// server reads everything before the application has handled the first key.
void typeThen(const std::string& word, const std::function<void(xcb_connection_t*)>& then) {
    xcb_connection_t* connection = X11Session::connection();
    for (const char letter : word) {
        const xcb_keycode_t code = X11Session::keycodeOf(static_cast<xcb_keysym_t>(letter));
        xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    then(connection);
    xcb_flush(connection);
}

void clickAt(xcb_connection_t* connection, QPoint at) {
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, X11Session::root(),
                        static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void controlAnd(xcb_connection_t* connection, xcb_keysym_t key) {
    const xcb_keycode_t control = X11Session::keycodeOf(0xffe3);
    const xcb_keycode_t code = X11Session::keycodeOf(key);
    xcb_test_fake_input(connection, XCB_KEY_PRESS, control, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_KEY_RELEASE, control, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// The panel open on the notes of a project with notes A and B.
struct Notes {
    Notes() : model(harness.build()) {
        model.setShowOnboarding(false);
        model.updateProject(false, [this](WorkspaceProject& project) {
            project.snippets =
                std::vector<CodeSnippet>{CodeSnippet(noteA, "", "Text", "", {}),
                                         CodeSnippet(noteB, "Second", "Text", "second body", {})};
        });
        model.setNote("");
        model.navigate(Section::notes);
        X11Session::movePointer({100, 900});
        controller = test::openedPanel(harness);
        X11Session::waitUntil([&] { return controller->panel().isActiveWindow(); });
    }
    NotesView* view() const { return test::visibleChild<NotesView>(controller->rootView()); }
    std::string title(const Uuid& id) const {
        for (const CodeSnippet& note : *model.workspace().selected().snippets)
            if (note.id() == id)
                return note.title;
        return "(gone)";
    }
    void settle() {
        test::ModelHarness::deliver();
        X11Session::settle(150);
    }

    test::ModelHarness harness;
    ModelCore& model;
    const Uuid noteA = Uuid::random();
    const Uuid noteB = Uuid::random();
    std::unique_ptr<NotchController> controller;
};

void lettersStayWhereTyped() {
    {
        SCOPED_TRACE("letters in a note's title, then a click on another note");
        Notes notes;
        ASSERT_NE(notes.view(), nullptr);
        notes.view()->noteEntry(notes.noteA)->click();
        notes.settle();
        QLineEdit* title = notes.view()->titleField();
        ASSERT_NE(title, nullptr);
        title->setFocus(Qt::MouseFocusReason);
        ListEntry* other = notes.view()->noteEntry(notes.noteB);
        const QPoint at = other->mapToGlobal(other->rect().center());
        CopyCounter counter;
        typeThen("betaa", [at](xcb_connection_t* connection) { clickAt(connection, at); });
        EXPECT_TRUE(X11Session::waitUntil(
            [&] { return notes.title(notes.noteA) == "betaa" && !InputOrder::holding(); }, 5000))
            << notes.title(notes.noteA);
        notes.settle();
        EXPECT_GT(counter.copies, 0) << "the keys came through the bridge";
        EXPECT_EQ(notes.title(notes.noteA), "betaa");
        EXPECT_EQ(notes.title(notes.noteB), "Second");
        EXPECT_EQ(notes.view()->titleField()->text(), QStringLiteral("Second")) << "the click acted";
    }
    {
        SCOPED_TRACE("letters in the scratchpad, then Ctrl+1");
        Notes notes;
        ASSERT_NE(notes.view(), nullptr);
        notes.view()->scratchpadEntry()->click();
        notes.settle();
        RichTextEditor& editor = notes.view()->editorFrame()->editor();
        editor.setFocus(Qt::MouseFocusReason);
        typeThen("keyonebb", [](xcb_connection_t* connection) { controlAnd(connection, '1'); });
        EXPECT_TRUE(X11Session::waitUntil(
            [&] { return notes.model.section() != Section::notes && !InputOrder::holding(); }, 5000));
        notes.settle();
        EXPECT_EQ(notes.model.note(), "keyonebb");
        EXPECT_EQ(notes.model.section(), Section::overview) << "Ctrl+1 acted";
    }
}

TEST(InputOrderX11Test, LettersTypedJustBeforeAClickOrAShortcutStayWhereTypedWhileAScreenReaderListens) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    if (!test::ScreenReaderBus::installed())
        GTEST_SKIP() << "needs the desktop's accessibility bus (at-spi2-core)";
    const test::ScreenReaderBus bus;
    ASSERT_TRUE(test::ScreenReaderBus::active()) << "Qt serves the accessibility bus";
    {
        SCOPED_TRACE("the registry answering at once");
        const test::ScreenReaderListener reader;
        ASSERT_TRUE(reader.listening()) << "the registry took the screen reader's listener";
        {
            Notes probe;
            ASSERT_TRUE(bridgeComesTo(true)) << "the keys come as the bridge's copies";
        }
        lettersStayWhereTyped();
    }
    {
        SCOPED_TRACE("a keystroke listener answering after 0.3 s");
        // A screen reader follows events as well: the bridge holds the keys only while one does.
        const test::ScreenReaderListener events;
        ASSERT_TRUE(events.listening()) << "the registry took the screen reader's listener";
        test::ScreenReaderKeyListener reader(300);
        ASSERT_TRUE(reader.listening()) << "the registry took the keystroke listener";
        {
            Notes probe;
            ASSERT_TRUE(bridgeComesTo(true)) << "the keys come as the bridge's copies";
        }
        lettersStayWhereTyped();
        EXPECT_GT(reader.heard(), 0) << "the registry asked the listener";
    }
    // The screen reader gone, the bridge lets the keys go, before the bus goes with the test.
    Notes after;
    EXPECT_TRUE(bridgeComesTo(false));
}

} // namespace input_order_x11_test
} // namespace quillbrook
