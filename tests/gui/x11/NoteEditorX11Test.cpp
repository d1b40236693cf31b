// The notes page in a window of its own under the window manager, driven with the real pointer
// and keyboard: clicking the formatting bar applies its command and the words typed next still
// land in the note.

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

} // namespace
} // namespace quillbrook
