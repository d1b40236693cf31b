#include "gui/design/DocumentMarkLimit.h"

#include "core/text/MarkLimit.h"
#include "gui/notes/RichTextDocument.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/tools/ToolInput.h"
#include "support/MarkedText.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

using test::withMarks;

// The text with each run of combining acutes written as their number, so a failure reads short.
std::string shortly(const std::string& text) {
    std::string out;
    const std::string acute = "\u0301";
    for (std::size_t at = 0; at < text.size();) {
        std::size_t marks = 0;
        while (text.compare(at, acute.size(), acute) == 0) {
            ++marks;
            at += acute.size();
        }
        if (marks > 0)
            out += "<" + std::to_string(marks) + " marks>";
        else
            out += text[at++];
    }
    return out;
}

// One editor as the user has it: the text it shows, a caret put somewhere, the clipboard's paste
// and the keys.
struct MarkedEditor {
    const char* name;
    std::function<QWidget*()> make;
    std::function<void(QWidget&, const std::string&)> fill;
    std::function<std::string(QWidget&)> read;
    std::function<QTextDocument*(QWidget&)> document;
    std::function<void(QWidget&, int)> caret;
    std::function<void(QWidget&)> paste;
};

std::vector<MarkedEditor> markedEditors() {
    return {
        {"the note editor", [] { return new RichTextEditor; },
         [](QWidget& w, const std::string& text) {
             static_cast<RichTextEditor&>(w).apply(text, std::nullopt);
         },
         [](QWidget& w) { return RichTextDocument::read(*static_cast<RichTextEditor&>(w).document()).text; },
         [](QWidget& w) { return static_cast<RichTextEditor&>(w).document(); },
         [](QWidget& w, int position) {
             auto& editor = static_cast<RichTextEditor&>(w);
             QTextCursor cursor = editor.textCursor();
             cursor.setPosition(position);
             editor.setTextCursor(cursor);
         },
         [](QWidget& w) { static_cast<RichTextEditor&>(w).paste(); }},
        {"the tools' input", [] { return new ToolInput; },
         [](QWidget& w, const std::string& text) { static_cast<ToolInput&>(w).setExactText(text); },
         [](QWidget& w) { return static_cast<ToolInput&>(w).exactText(); },
         [](QWidget& w) { return static_cast<ToolInput&>(w).document(); },
         [](QWidget& w, int position) {
             auto& editor = static_cast<ToolInput&>(w);
             QTextCursor cursor = editor.textCursor();
             cursor.setPosition(position);
             editor.setTextCursor(cursor);
         },
         [](QWidget& w) { static_cast<ToolInput&>(w).paste(); }},
    };
}

// Undo and redo bring back exactly the texts the editor held, each within the limit, even where a
// step taken back alone would join marks to a character at the limit; and the history stays whole.
TEST(DocumentMarkLimitTest, UndoAndRedoBesideACharacterAtTheLimitRestoreExactly) {
    constexpr std::size_t limit = MarkLimit::marksPerCharacter;
    const std::string stored = withMarks(60) + " abc";
    // The space takes 64 of the 70 marks pasted after it.
    const std::string pasted = withMarks(60) + withMarks(limit, " ") + "abc";
    const std::string deleted = withMarks(60) + "abc";
    for (const MarkedEditor& kind : markedEditors()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> editor(kind.make());
        editor->resize(300, 200);
        kind.fill(*editor, stored);
        kind.caret(*editor, 62);
        QApplication::clipboard()->setText(QString::fromStdString(withMarks(70, "")));
        kind.paste(*editor);
        ASSERT_TRUE(kind.read(*editor) == pasted) << shortly(kind.read(*editor)) << "";
        // Delete before the space takes the space with its marks: one character, two pieces.
        kind.caret(*editor, 61);
        QTest::keyClick(editor.get(), Qt::Key_Delete);
        ASSERT_TRUE(kind.read(*editor) == deleted) << shortly(kind.read(*editor)) << "";

        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(kind.read(*editor) == pasted) << shortly(kind.read(*editor)) << " after one undo";
        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(kind.read(*editor) == stored) << shortly(kind.read(*editor)) << " after two";
        EXPECT_FALSE(kind.document(*editor)->isUndoAvailable());
        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(kind.read(*editor) == pasted) << shortly(kind.read(*editor)) << " after one redo";
        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(kind.read(*editor) == deleted) << shortly(kind.read(*editor)) << " after two";
        EXPECT_FALSE(kind.document(*editor)->isRedoAvailable());
    }
    QApplication::clipboard()->clear();
}

// Prefixes join the letter after them: of a run committed before a word, the surplus prefixes go
// and the word stays, with the rest of its line.
TEST(DocumentMarkLimitTest, ACommitOfPrefixesBeforeAWordKeepsTheWord) {
    std::string prefixes;
    for (int i = 0; i < 70; ++i)
        prefixes += "\u0600";
    std::string kept;
    for (std::size_t i = 0; i < MarkLimit::marksPerCharacter; ++i)
        kept += "\u0600";
    for (const MarkedEditor& kind : markedEditors()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<QWidget> editor(kind.make());
        editor->resize(300, 200);
        kind.fill(*editor, "ab hello world\nnext");
        kind.caret(*editor, 3);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromStdString(prefixes));
        QCoreApplication::sendEvent(editor.get(), &commit);
        EXPECT_TRUE(kind.read(*editor) == "ab " + kept + "hello world\nnext")
            << shortly(kind.read(*editor)) << "";
        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(kind.read(*editor), "ab hello world\nnext");
    }
}

} // namespace
} // namespace quillbrook
