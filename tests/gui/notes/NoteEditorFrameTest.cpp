#include "gui/notes/NoteEditorFrame.h"

#include "gui/design/Announcer.h"
#include "gui/notes/FormattingBar.h"
#include "gui/notes/RichTextDocument.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/shell/IconButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>

namespace quillbrook {
namespace {

TextStyle styleOfFrameText(const RichTextEditor& editor, int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return RichTextDocument::style(cursor.charFormat());
}

// Ctrl+B, Ctrl+I and Ctrl+U on the editor are the bar's commands, each one write and one undo
// step; clicking the bar's buttons leaves the keyboard in the editor; Ctrl+F opens the find row.
TEST(NoteEditorFrameTest, KeysAndTheBarKeepTheEditorInCharge) {
    RichTextHost host;
    NoteEditorFrame frame(host, QStringLiteral("Scratchpad"));
    int writes = 0;
    RichTextEditor& editor = frame.editor();
    editor.onWrite = [&](const std::string& plain, const std::optional<std::string>& formatting) {
        ++writes;
        editor.apply(plain, formatting);
    };
    frame.resize(420, 260);
    frame.show();
    QApplication::setActiveWindow(&frame);
    editor.apply("ship", std::nullopt);
    editor.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));
    editor.selectAll();

    const struct {
        Qt::Key key;
        bool TextStyle::*set; // null for the weight
    } keys[] = {{Qt::Key_B, nullptr}, {Qt::Key_I, &TextStyle::italic}, {Qt::Key_U, &TextStyle::underline}};
    for (const auto& key : keys) {
        editor.selectAll();
        const int before = writes;
        QTest::keyClick(&editor, key.key, Qt::ControlModifier);
        EXPECT_EQ(writes, before + 1) << key.key;
        const TextStyle style = styleOfFrameText(editor, 1);
        EXPECT_TRUE(key.set ? style.*key.set : style.weight >= 700) << key.key;
        editor.undo();
        const TextStyle undone = styleOfFrameText(editor, 1);
        EXPECT_FALSE(key.set ? undone.*key.set : undone.weight >= 700) << key.key;
        EXPECT_EQ(writes, before + 2) << key.key;
    }

    // Every button of the bar acts without taking the keyboard.
    const QList<IconButton*> buttons = frame.bar().findChildren<IconButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    editor.selectAll();
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    EXPECT_TRUE(editor.hasFocus());
    EXPECT_GE(styleOfFrameText(editor, 1).weight, 700);

    QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(frame.isFindOpen());
    EXPECT_TRUE(frame.findField().hasFocus());
    QTest::keyClick(&frame.findField(), Qt::Key_Escape);
    EXPECT_FALSE(frame.isFindOpen());
    EXPECT_TRUE(editor.hasFocus());
}

// From the keyboard the bar is one Tab stop: every arrow moves along its buttons and goes round
// past either end, Home and End reach its ends, Tab goes on to the text in one press and
// Shift+Tab from the text comes back to the button reached last. That holds where the page left
// the bar's other buttons at the end of the window's Tab order, as a page built after the panel's
// tab strip does: the stop keeps the place its first button had.
TEST(NoteEditorFrameTest, TheBarIsOneTabStopWhoseKeysMoveAlongIt) {
    RichTextHost host;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* frame = new NoteEditorFrame(host, QStringLiteral("Note"), &window);
    auto* after = new QLineEdit(&window);
    column->addWidget(before);
    column->addWidget(frame);
    column->addWidget(after);
    const QList<IconButton*> buttons = frame->bar().findChildren<IconButton*>();
    ASSERT_EQ(buttons.size(), 12);
    // Every button but the first goes after the last field (each put right after it, from the
    // last button back), as Qt orders widgets that take focus.
    for (qsizetype at = buttons.size() - 1; at > 0; --at) {
        const Qt::FocusPolicy policy = buttons[at]->focusPolicy();
        buttons[at]->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(after, buttons[at]);
        buttons[at]->setFocusPolicy(policy);
    }
    window.resize(420, 320);
    window.show();
    QApplication::setActiveWindow(&window);
    RichTextEditor& editor = frame->editor();
    editor.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));

    QTest::keyClick(&editor, Qt::Key_F10, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), buttons[0]);
    const struct {
        Qt::Key key;
        int reached;
    } presses[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 2},  {Qt::Key_Up, 1},   {Qt::Key_Left, 0},
                   {Qt::Key_Left, 11}, {Qt::Key_Right, 0}, {Qt::Key_End, 11}, {Qt::Key_Home, 0},
                   {Qt::Key_End, 11},  {Qt::Key_Left, 10}, {Qt::Key_Left, 9}};
    for (const auto& press : presses) {
        QTest::keyClick(QApplication::focusWidget(), press.key);
        EXPECT_EQ(QApplication::focusWidget(), buttons[press.reached]) << press.key;
    }
    // Only the button reached takes the keyboard from Tab.
    for (int at = 0; at < buttons.size(); ++at)
        EXPECT_EQ(buttons[at]->focusPolicy() == Qt::NoFocus, at != 9) << at;

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &editor) << "Tab from the bar";
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "Tab from the text";
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), buttons[9]) << "Shift+Tab from the text";
    QTest::keyClick(buttons[9], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before) << "Shift+Tab from the bar leaves the note";
}

// The find row finds as typed and goes on with Return; a text the note lacks shows "No matches",
// and Return on it says so to a screen reader too, where the keyboard stays in the find field.
TEST(NoteEditorFrameTest, TheFindRowSaysWhenTheNoteHasNoMatch) {
    RichTextHost host;
    NoteEditorFrame frame(host, QStringLiteral("Scratchpad"));
    frame.editor().apply("ship the release, then the release notes", std::nullopt);
    frame.resize(420, 260);
    frame.show();
    QApplication::setActiveWindow(&frame);
    frame.editor().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.editor().hasFocus(); }));
    QTest::keyClick(&frame.editor(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(frame.findField().hasFocus());

    struct Case {
        const char* typed;
        bool found;
    };
    for (const Case& row : {Case{"release", true}, Case{"rollback", false}, Case{"notes", true}}) {
        SCOPED_TRACE(row.typed);
        frame.findField().selectAll();
        QTest::keyClicks(&frame.findField(), QString::fromUtf8(row.typed));
        EXPECT_EQ(frame.findOutcome().isVisible(), !row.found);
        Announcer::announce(&frame, QStringLiteral("-"));
        QTest::keyClick(&frame.findField(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.editor().textCursor().selectedText(),
                  row.found ? QString::fromUtf8(row.typed) : QString());
        EXPECT_EQ(Announcer::lastMessage(&frame),
                  row.found ? QStringLiteral("-") : QStringLiteral("No matches"));
        EXPECT_TRUE(frame.findField().hasFocus());
    }
    frame.findField().clear();
    QTest::keyClick(&frame.findField(), Qt::Key_Return);
    EXPECT_FALSE(frame.findOutcome().isVisible()) << "nothing to find is no failure";

    // Esc from each of the row's buttons, and from the editor while the row is open, closes the
    // row alone (the panel's own Esc never sees it).
    const QList<IconButton*> buttons = frame.findOutcome().parentWidget()->findChildren<IconButton*>();
    ASSERT_EQ(buttons.size(), 3);
    for (int at = 0; at <= static_cast<int>(buttons.size()); ++at) {
        SCOPED_TRACE(at);
        frame.openFind();
        QWidget* from =
            at < static_cast<int>(buttons.size()) ? static_cast<QWidget*>(buttons[at]) : &frame.editor();
        from->setFocus(Qt::TabFocusReason);
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(from, &override);
        EXPECT_TRUE(override.isAccepted()) << "the panel's Esc would close the panel";
        QTest::keyClick(from, Qt::Key_Escape);
        EXPECT_FALSE(frame.isFindOpen());
        EXPECT_TRUE(frame.editor().hasFocus());
    }
}

// On a page the frame scrolls with the rest: a click on a button of the bar would hand the
// keyboard to the scrolling frame (the nearest ancestor taking click focus); it stays in the editor.
TEST(NoteEditorFrameTest, OnAScrollingPageTheBarLeavesTheKeyboardInTheEditor) {
    RichTextHost host;
    QScrollArea page;
    page.setWidgetResizable(true);
    auto* frame = new NoteEditorFrame(host, QStringLiteral("Note"));
    page.setWidget(frame);
    page.resize(420, 260);
    page.show();
    QApplication::setActiveWindow(&page);
    RichTextEditor& editor = frame->editor();
    editor.apply("ship", std::nullopt);
    editor.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));
    editor.selectAll();
    const QList<IconButton*> buttons = frame->bar().findChildren<IconButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    EXPECT_TRUE(editor.hasFocus()) << QApplication::focusWidget();
    EXPECT_GE(styleOfFrameText(editor, 1).weight, 700);
}

} // namespace
} // namespace quillbrook
