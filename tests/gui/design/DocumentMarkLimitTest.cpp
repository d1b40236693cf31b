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

// Prefixes (U+0600) and joiners are format characters, no printable ones, and keys type them all
// the same: one that would leave a character past the limit is typed in one step with its cut, or
// not at all, so undo never brings back the cut alone and a character past the limit with it.
TEST(DocumentMarkLimitTest, UndoAfterTypingFormatCharactersBesideTheLimitRestoresExactly) {
    const auto prefixes = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "\u0600";
        return text;
    };
    const auto typeKeys = [](QWidget& editor, const std::string& keys) {
        const QString text = QString::fromStdString(keys);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::KeyAction::Click, &editor, Qt::Key_unknown, text.mid(i, length),
                                Qt::NoModifier);
            i += length - 1;
        }
    };
    struct Step {
        enum { type, commit, undo } kind;
        std::string text;
    };
    struct Case {
        const char* name;
        std::string stored;
        int caret;
        std::vector<Step> steps;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // The first prefix typed before a character at the limit cuts its last mark; the next
        // would be cut whole.
        {"prefixes before a character at the limit",
         prefixes(62) + withMarks(2) + "alpha",
         0,
         {{Step::type, prefixes(2)}, {Step::undo, ""}},
         prefixes(62) + withMarks(2) + "alpha"},
        {"a prefix after committed prefixes",
         "",
         0,
         {{Step::commit, prefixes(70)}, {Step::type, prefixes(1)}, {Step::undo, ""}},
         ""},
        {"prefixes, then prefixes and a letter",
         "\U0001F600\nrest",
         0,
         {{Step::type, prefixes(62)}, {Step::type, prefixes(3) + "x"}, {Step::undo, ""}, {Step::undo, ""}},
         "\U0001F600\nrest"},
        {"a joiner onto a character at the limit",
         withMarks(64) + " rest",
         65,
         {{Step::type, "\u200D"}, {Step::undo, ""}},
         withMarks(64) + " rest"},
    };
    for (const MarkedEditor& kind : markedEditors()) {
        for (const Case& row : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + row.name);
            std::unique_ptr<QWidget> editor(kind.make());
            editor->resize(300, 200);
            kind.fill(*editor, row.stored);
            kind.caret(*editor, row.caret);
            for (const Step& step : row.steps) {
                if (step.kind == Step::type) {
                    typeKeys(*editor, step.text);
                } else if (step.kind == Step::commit) {
                    QInputMethodEvent commit;
                    commit.setCommitString(QString::fromStdString(step.text));
                    QCoreApplication::sendEvent(editor.get(), &commit);
                } else {
                    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
                }
                EXPECT_FALSE(MarkLimit::exceeded(kind.read(*editor))) << shortly(kind.read(*editor)) << "";
            }
            EXPECT_TRUE(kind.read(*editor) == row.expected) << shortly(kind.read(*editor)) << "";
        }
    }
}

} // namespace
} // namespace quillbrook
