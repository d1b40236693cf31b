// The notes page in a window of its own under the window manager, driven with the real pointer
// and keyboard: clicking the formatting bar applies its command and the words typed next still
// land in the note; the line typed at shows where the page is shorter than the editor.

#include "X11Session.h"

#include "gui/design/PageFrame.h"
#include "gui/notes/FormattingBar.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/shell/IconButton.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbrook {
namespace {

using test::X11Session;

void typeWord(const char* word) {
    // Lower-case ASCII letters are their own keysyms.
    for (const char* letter = word; *letter != '\0'; ++letter)
        X11Session::pressKey(static_cast<xcb_keysym_t>(*letter));
}

TEST(NoteEditorX11Test, TheFormattingBarLeavesTheKeyboardInTheNote) {
    if (!X11Session::available())
        GTEST_SKIP() << "no X display";
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    PageFrame frame;
    auto* page = new NotesPage(model.facets());
    frame.setContent(page);
    frame.setGeometry(120, 120, 760, 520);
    frame.show();
    ASSERT_TRUE(
        X11Session::waitUntil([&] { return frame.isVisible() && frame.windowHandle()->isExposed(); }));
    frame.activateWindow();
    X11Session::settle(200);

    NoteEditorFrame& editorFrame = *page->view().editorFrame();
    RichTextEditor& editor = editorFrame.editor();
    X11Session::click(editor.viewport()->mapToGlobal(QPoint(30, 12)));
    ASSERT_TRUE(X11Session::waitUntil([&] { return editor.hasFocus(); }));
    typeWord("ship");
    ASSERT_TRUE(X11Session::waitUntil([&] { return model.note() == "ship"; })) << model.note();

    // Bold, then the bulleted list: each click acts, and typing goes on in the note.
    const QList<IconButton*> buttons = editorFrame.bar().findChildren<IconButton*>();
    const auto buttonNamed = [&](const QString& name) -> IconButton* {
        for (IconButton* button : buttons)
            if (button->accessibleName() == name)
                return button;
        return nullptr;
    };
    for (const QString& name : {QStringLiteral("Bold \u00B7 Ctrl+B"), QStringLiteral("Bulleted list")}) {
        IconButton* button = buttonNamed(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        X11Session::click(button->mapToGlobal(button->rect().center()));
        EXPECT_TRUE(editor.hasFocus()) << name.toStdString();
    }
    editor.moveCursor(QTextCursor::End);
    typeWord("it");
    EXPECT_TRUE(X11Session::waitUntil([&] { return model.note() == "\u2022 shipit"; })) << model.note();
}

// On a short screen the page's frame shows less than the scratchpad's editor: each line typed
// with the real keyboard, and the end Ctrl+End goes to, shows as it is typed.
TEST(NoteEditorX11Test, TheLineTypedAtShowsOnAShortScreen) {
    if (!X11Session::available())
        GTEST_SKIP() << "no X display";
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    PageFrame frame;
    auto* page = new NotesPage(model.facets());
    frame.setContent(page);
    frame.setGeometry(120, 120, 760, 240);
    frame.show();
    ASSERT_TRUE(
        X11Session::waitUntil([&] { return frame.isVisible() && frame.windowHandle()->isExposed(); }));
    frame.activateWindow();
    X11Session::settle(200);

    RichTextEditor& editor = page->view().editorFrame()->editor();
    X11Session::click(editor.viewport()->mapToGlobal(QPoint(30, 12)));
    ASSERT_TRUE(X11Session::waitUntil([&] { return editor.hasFocus(); }));
    const auto caretShown = [&] {
        const QRect caret = editor.cursorRect();
        return frame.viewport()->rect().contains(
            QRect(editor.viewport()->mapTo(frame.viewport(), caret.topLeft()), caret.size()));
    };
    for (int line = 1; line <= 15; ++line) {
        ASSERT_TRUE(X11Session::type("line " + std::to_string(line)));
        X11Session::pressKey(test::keysym::kReturn);
        EXPECT_TRUE(X11Session::waitUntil(caretShown, 1000)) << "line " << line;
    }
    // Up to the start of the text, then Ctrl+End.
    editor.moveCursor(QTextCursor::Start);
    X11Session::settle(100);
    X11Session::pressKey(test::keysym::kEnd, {test::keysym::kControl});
    EXPECT_TRUE(X11Session::waitUntil(caretShown, 1000)) << "after Ctrl+End";
    EXPECT_TRUE(X11Session::waitUntil([&] { return model.note().find("line 15") != std::string::npos; }));
}

} // namespace
} // namespace quillbrook
