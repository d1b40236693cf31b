#include "gui/notes/RichTextEditor.h"

#include "app/design/Palette.h"
#include "core/notes/NoteFormatting.h"
#include "core/notes/RichTextCodec.h"
#include "core/text/MarkLimit.h"
#include "gui/notes/NoteColors.h"
#include "gui/notes/RichTextDocument.h"
#include "support/MarkedText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {
namespace {

struct WrittenPair {
    std::string plain;
    std::optional<std::string> formatting;
};

// An owner of the pair that stores what it accepts and hands the stored pair back at once, as
// the model's synchronous publication does.
struct EditorOwner {
    RichTextEditor editor;
    std::string plain;
    std::optional<std::string> formatting;
    std::vector<WrittenPair> writes;
    std::optional<std::size_t> maximumBytes;
    std::vector<std::string> refusals;

    EditorOwner() {
        editor.onWrite = [this](const std::string& text, const std::optional<std::string>& blob) {
            writes.push_back({text, blob});
            if (!maximumBytes || text.size() <= *maximumBytes) {
                plain = text;
                formatting = blob;
            }
            editor.apply(plain, formatting);
        };
        editor.onRefused = [this](const TextKey& message) { refusals.push_back(message.key); };
        editor.resize(300, 200);
    }

    void store(std::string text, std::optional<std::string> blob = std::nullopt) {
        plain = std::move(text);
        formatting = std::move(blob);
        editor.apply(plain, formatting);
    }

    std::string shown() const { return RichTextDocument::read(*editor.document()).text; }
};

void settleEditor() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST(RichTextEditorTest, TypingWritesThePairOnceAndKeepsTheCaret) {
    EditorOwner owner;
    owner.store("hello");
    QTextCursor cursor = owner.editor.textCursor();
    cursor.setPosition(2);
    owner.editor.setTextCursor(cursor);
    QTest::keyClicks(&owner.editor, "X");
    settleEditor();
    ASSERT_EQ(owner.writes.size(), 1u);
    EXPECT_EQ(owner.writes[0].plain, "heXllo");
    ASSERT_TRUE(owner.writes[0].formatting);
    EXPECT_EQ(NoteFormatting::decode(owner.writes[0].formatting, "heXllo").text, "heXllo");
    // The owner's echo changes nothing in the view.
    EXPECT_EQ(owner.editor.textCursor().position(), 3);
    EXPECT_TRUE(owner.editor.document()->isUndoAvailable());
    owner.editor.apply(owner.plain, owner.formatting);
    settleEditor();
    EXPECT_EQ(owner.editor.textCursor().position(), 3);
    EXPECT_TRUE(owner.editor.document()->isUndoAvailable());
}

// Every edit is written back as the document then holds it, read where it changed: a key in a
// note of thousands of lines reads a few characters, not the note. Each step below is checked
// against a read of the whole document, and counted.
TEST(RichTextEditorTest, EditsAreReadBackWhereTheyChanged) {
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    TextStyle heading = TextStyle::fallback();
    heading.pointSize = 28;
    heading.weight = 700;
    RichText stored{{}, {TextStyle::fallback(), red, heading}, {}};
    // Lines of three styles, with a character outside the basic plane and a frame character (held
    // as a marked stand-in).
    for (std::uint32_t line = 0; line < 3'000; ++line) {
        const std::string text = line % 50 == 0 ? "Heading \U0001F600 \uFDD0\n" : "a line of the note\n";
        stored.text += text;
        stored.runs.push_back(
            {static_cast<std::uint32_t>(RichTextDocument::fromUtf8(text).size()), line % 3});
    }
    EditorOwner owner;
    owner.editor.show();
    owner.store(stored.text, NoteFormatting::encode(stored));
    settleEditor();
    QTextDocument& document = *owner.editor.document();
    const auto moveTo = [&](int position, int anchor = -1) {
        QTextCursor cursor = owner.editor.textCursor();
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        owner.editor.setTextCursor(cursor);
    };
    const auto pasteHtml = [&](const char* html) {
        auto* clip = new QMimeData;
        clip->setHtml(QString::fromUtf8(html));
        QApplication::clipboard()->setMimeData(clip);
        owner.editor.paste();
    };
    // An edit the document never reports: made inside another handler of its change, as a cut of
    // the characters around a change would be.
    bool cutInside = false;
    QObject::connect(&document, &QTextDocument::contentsChange, &owner.editor, [&](int from, int, int added) {
        if (!std::exchange(cutInside, false) || added == 0)
            return;
        QTextCursor cut(&document);
        cut.setPosition(from);
        cut.setPosition(from + 1, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });
    const int middle = document.findBlockByNumber(1'500).position();
    const struct {
        const char* name;
        std::function<void()> edit;
        bool rereads; // the document did not say what changed: it is read whole
    } steps[] = {
        {"a key at the top",
         [&] {
             moveTo(0);
             QTest::keyClicks(&owner.editor, "A");
         },
         false},
        {"a key at the end",
         [&] {
             owner.editor.moveCursor(QTextCursor::End);
             QTest::keyClicks(&owner.editor, "Z");
         },
         false},
        {"Return in the middle",
         [&] {
             moveTo(middle + 3);
             QTest::keyClick(&owner.editor, Qt::Key_Return);
         },
         false},
        {"Backspace joining two lines",
         [&] {
             moveTo(middle);
             QTest::keyClick(&owner.editor, Qt::Key_Backspace);
         },
         false},
        {"Backspace after a character of two units",
         [&] {
             moveTo(document.findBlockByNumber(50).position() + 10);
             QTest::keyClick(&owner.editor, Qt::Key_Backspace);
         },
         false},
        {"Shift+Return",
         [&] {
             moveTo(middle + 5);
             QTest::keyClick(&owner.editor, Qt::Key_Return, Qt::ShiftModifier);
         },
         false},
        {"bold over two lines",
         [&] {
             moveTo(middle + 30, middle - 4);
             QTest::keyClick(&owner.editor, Qt::Key_B, Qt::ControlModifier);
         },
         false},
        {"a formatted paste of two lines",
         [&] {
             moveTo(middle + 2);
             pasteHtml("<b>bold</b> and<br><i>more</i>");
         },
         false},
        {"undo of the paste", [&] { owner.editor.undo(); }, false},
        {"redo of the paste", [&] { owner.editor.redo(); }, false},
        {"an input method's commit",
         [&] {
             moveTo(middle + 7);
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("\u00e9"));
             QCoreApplication::sendEvent(&owner.editor, &commit);
         },
         false},
        {"a frame character typed",
         [&] {
             moveTo(middle + 8);
             QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\uFDD1"));
             QCoreApplication::sendEvent(&owner.editor, &typed);
         },
         false},
        {"Delete of a selection over many lines",
         [&] {
             moveTo(middle + 400, middle - 400);
             QTest::keyClick(&owner.editor, Qt::Key_Delete);
         },
         false},
        {"a key whose change another handler cuts",
         [&] {
             cutInside = true;
             moveTo(middle);
             QTest::keyClicks(&owner.editor, "xy");
         },
         true},
        {"a key after it",
         [&] {
             moveTo(middle + 1);
             QTest::keyClicks(&owner.editor, "k");
         },
         false},
    };
    for (const auto& step : steps) {
        const std::size_t writes = owner.writes.size();
        const std::uint64_t read = RichTextDocument::charactersRead();
        step.edit();
        const std::uint64_t charactersRead = RichTextDocument::charactersRead() - read;
        settleEditor();
        ASSERT_GT(owner.writes.size(), writes) << step.name;
        const RichText whole = RichTextDocument::read(document);
        EXPECT_EQ(owner.writes.back().plain, whole.text) << step.name;
        EXPECT_EQ(NoteFormatting::decode(owner.writes.back().formatting, owner.writes.back().plain), whole)
            << step.name;
        if (!step.rereads) {
            EXPECT_LT(charactersRead, 1'000u)
                << step.name << " read " << charactersRead << " of " << document.characterCount();
        }
    }
    QApplication::clipboard()->clear();
}

// What the editor knows of a note it was just filled with (so that opening it reads nothing) is
// what the document reads back: the first write after opening each stored pair, at its start and
// at its end, is a read of the whole document.
TEST(RichTextEditorTest, AStoredNoteIsWrittenAsTheDocumentReadsIt) {
    const auto styled = [](const std::string& text, const TextStyle& style) {
        RichText value = RichText::plain(text);
        value.styles = {style};
        return std::make_pair(text, NoteFormatting::encode(value));
    };
    TextStyle rgba = TextStyle::fallback();
    rgba.foreground = TextColor::rgba(0.123456, 0.654321, 0.5, 0.333333);
    TextStyle large = TextStyle::fallback();
    large.pointSize = 1000;
    TextStyle family = TextStyle::fallback();
    family.font = FontRole::family;
    family.family = "Some Family That Is Not Installed";
    TextStyle named = TextStyle::fallback();
    named.background = TextColor::named(NamedColor::yellow, 0.35);
    const struct {
        std::pair<std::string, std::optional<std::string>> pair;
        bool opensUnread; // shown as it is stored, so opening reads nothing back
    } stored[] = {
        {{"", std::nullopt}, true},
        {{"lines\nof\nplain text", std::nullopt}, true},
        {{"carriage\r\nreturns\rand\u2029separators", std::nullopt}, false},
        {{"\uFEFFframe \uFDD0edges\uFDD1 and \U0001F600", std::nullopt}, true},
        {{test::withMarks(70) + "x", std::nullopt}, true},
        {{"a\u0301\u0301\u2028b", std::nullopt}, true},
        {styled("a colour of its own", rgba), false},
        {styled("a size past the bar", large), true},
        {styled("a family of its own", family), true},
        {styled("a named highlight", named), true},
    };
    for (const bool monospaced : {false, true}) {
        for (const auto& note : stored) {
            const auto& [plain, formatting] = note.pair;
            for (const bool atStart : {false, true}) {
                EditorOwner owner;
                owner.editor.setMonospaced(monospaced);
                const std::uint64_t read = RichTextDocument::charactersRead();
                owner.store(plain, formatting);
                EXPECT_EQ(RichTextDocument::charactersRead() == read, note.opensUnread)
                    << plain << monospaced;
                owner.editor.moveCursor(atStart ? QTextCursor::Start : QTextCursor::End);
                QTest::keyClicks(&owner.editor, "!");
                settleEditor();
                ASSERT_EQ(owner.writes.size(), 1u) << plain;
                const RichText whole = RichTextDocument::read(*owner.editor.document());
                EXPECT_EQ(owner.writes[0].plain, whole.text) << plain << monospaced << atStart;
                EXPECT_EQ(NoteFormatting::decode(owner.writes[0].formatting, owner.writes[0].plain), whole)
                    << plain << monospaced << atStart;
            }
        }
    }
}

TEST(RichTextEditorTest, ARefusedEditIsReplacedOnTheNextTurn) {
    EditorOwner owner;
    owner.maximumBytes = 5;
    owner.store("12345");
    owner.editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&owner.editor, "6");
    ASSERT_EQ(owner.writes.size(), 1u);
    EXPECT_EQ(owner.shown(), "123456") << "the view is not replaced inside its own write";
    settleEditor();
    EXPECT_EQ(owner.shown(), "12345");
    EXPECT_EQ(owner.plain, "12345");
    EXPECT_EQ(owner.writes.size(), 1u) << "putting the stored pair back writes nothing";
}

TEST(RichTextEditorTest, AnotherProjectsPairCannotBeUndoneInto) {
    EditorOwner owner;
    owner.store("first");
    owner.editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&owner.editor, "!");
    settleEditor();
    owner.store("second");
    settleEditor();
    EXPECT_EQ(owner.shown(), "second");
    EXPECT_FALSE(owner.editor.document()->isUndoAvailable());
    const std::size_t writes = owner.writes.size();
    owner.editor.undo();
    settleEditor();
    EXPECT_EQ(owner.shown(), "second");
    EXPECT_EQ(owner.writes.size(), writes);
}

// Return in a list item continues the list (an item split in two gives two items); Return on an
// empty item ends it; elsewhere it is a line break. Each is one write and one undo step.
TEST(RichTextEditorTest, ReturnContinuesOrEndsAList) {
    const struct {
        const char* text;
        int caret;
        const char* expected;
        int caretAfter;
    } cases[] = {
        {"\u2022 alpha", 7, "\u2022 alpha\n\u2022 ", 10},
        {"\u2611 done\nnext", 6, "\u2611 done\n\u2610 \nnext", 9},
        {"9. nine", 7, "9. nine\n10. ", 12},
        {"\u2022 alpha", 4, "\u2022 al\n\u2022 pha", 7},
        {"a\n\u2022 \nb", 4, "a\n\nb", 2},
        {"1. ", 3, "", 0},
        {"\u2022 alpha", 1, "\u2022\n alpha", 2}, // inside the marker: a plain break
        {"plain", 5, "plain\n", 6},
    };
    for (const auto& c : cases) {
        EditorOwner owner;
        owner.store(c.text);
        QTextCursor cursor = owner.editor.textCursor();
        cursor.setPosition(c.caret);
        owner.editor.setTextCursor(cursor);
        QTest::keyClick(&owner.editor, Qt::Key_Return);
        settleEditor();
        EXPECT_EQ(owner.plain, c.expected) << c.text;
        EXPECT_EQ(owner.editor.textCursor().position(), c.caretAfter) << c.text;
        EXPECT_EQ(owner.writes.size(), 1u) << c.text;
        owner.editor.undo();
        settleEditor();
        EXPECT_EQ(owner.plain, c.text) << "one undo step: " << c.text;
    }
}

// A light/dark switch draws the named colours for the new appearance over the document without
// editing it: nothing is written, the next undo undoes the user's own edit, and the colours stay
// stored as names whatever the appearance.
TEST(RichTextEditorTest, AnAppearanceSwitchRedrawsColoursWithoutAnUndoStep) {
    RichText value = RichText::plain("label");
    TextStyle highlighted = TextStyle::fallback();
    highlighted.background = TextColor::named(NamedColor::yellow, 0.35);
    value.text += " marked";
    value.styles.push_back(highlighted);
    value.runs = {{5, 0}, {7, 1}};
    EditorOwner owner;
    QPalette light = owner.editor.palette();
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    owner.editor.setPalette(light);
    owner.store(value.text, NoteFormatting::encode(value));
    owner.editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&owner.editor, "!");
    settleEditor();
    ASSERT_EQ(owner.writes.size(), 1u);

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    owner.editor.setPalette(dark);
    settleEditor();
    EXPECT_EQ(owner.writes.size(), 1u) << "a switch is no edit";
    QColor yellow = NoteColors::pair(NamedColor::yellow).dark;
    yellow.setAlphaF(0.35f);
    bool labelDrawn = false;
    bool highlightDrawn = false;
    for (const QTextLayout::FormatRange& range : owner.editor.document()->firstBlock().layout()->formats()) {
        labelDrawn |= range.start == 0 && range.format.foreground().color() == Palette::primary().dark;
        highlightDrawn |= range.start == 5 && range.format.background().color() == yellow;
    }
    EXPECT_TRUE(labelDrawn);
    EXPECT_TRUE(highlightDrawn);

    owner.editor.undo();
    settleEditor();
    EXPECT_EQ(owner.plain, "label marked") << "the undo took back the typing";
    EXPECT_EQ(RichTextDocument::read(*owner.editor.document()), value) << "still stored as names";
    EXPECT_FALSE(owner.editor.document()->isUndoAvailable());
}

// A paste that would take the text past the owner's limit is refused before it is inserted, as
// plain text or as rich text, counting what it replaces; one that fits goes in.
TEST(RichTextEditorTest, APasteBeyondTheLimitIsRefusedBeforeItIsInserted) {
    const struct {
        const char* name;
        int pastedBytes;
        bool html;
        bool selectAll;
        bool refused;
    } cases[] = {
        {"fits", 5, false, false, false},
        {"one byte over", 6, false, false, true},
        {"rich text over", 6, true, false, true},
        {"replacing the selection", 10, false, true, false},
        {"megabytes", 5'000'000, false, false, true},
    };
    for (const auto& c : cases) {
        EditorOwner owner;
        owner.editor.setLimit(10, TextKey("A note can contain up to 1 MB of text."));
        owner.store("12345");
        if (c.selectAll)
            owner.editor.selectAll();
        else
            owner.editor.moveCursor(QTextCursor::End);
        // The clipboard takes the data.
        auto* pasted = new QMimeData;
        const QString text(c.pastedBytes, QLatin1Char('y'));
        pasted->setText(text);
        if (c.html)
            pasted->setHtml(QStringLiteral("<b>") + text + QStringLiteral("</b>"));
        QApplication::clipboard()->setMimeData(pasted);
        owner.editor.paste();
        settleEditor();
        if (c.refused) {
            EXPECT_EQ(owner.shown(), "12345") << c.name;
            EXPECT_TRUE(owner.writes.empty()) << c.name << ": nothing was inserted";
            EXPECT_EQ(owner.refusals, std::vector<std::string>{"A note can contain up to 1 MB of text."})
                << c.name;
        } else {
            EXPECT_EQ(owner.writes.size(), 1u) << c.name;
            EXPECT_TRUE(owner.refusals.empty()) << c.name;
        }
        QApplication::clipboard()->clear();
    }
}

// The owner also keeps at most so many bytes of formatting: a paste whose formatting would take
// the blob past them, or that brings more styles than a blob holds, is refused before the document
// changes, counting what it replaces; the blob the judgement weighs is the one the write carries.
TEST(RichTextEditorTest, APasteBeyondTheFormattingLimitIsRefusedBeforeItIsInserted) {
    const QString pastedHtml =
        QStringLiteral("<b>bold</b> <i>italic</i> <span style='color:#d73a49'>red</span>");
    const QString pastedPlain = QStringLiteral("bold italic red");
    // The blob a paste at the end of "12345" writes, with no formatting limit.
    std::size_t written = 0;
    {
        EditorOwner owner;
        owner.store("12345");
        owner.editor.moveCursor(QTextCursor::End);
        auto* pasted = new QMimeData;
        pasted->setHtml(pastedHtml);
        pasted->setText(pastedPlain);
        QApplication::clipboard()->setMimeData(pasted);
        owner.editor.paste();
        settleEditor();
        ASSERT_EQ(owner.writes.size(), 1u);
        ASSERT_TRUE(owner.writes[0].formatting);
        written = owner.writes[0].formatting->size();
    }
    // Each of many characters in a style of its own.
    QString manyStyles;
    for (int i = 0; i <= static_cast<int>(RichTextCodec::kMaximumStyles); ++i) {
        manyStyles += QStringLiteral("<span style='color:#%1'>a</span>").arg(i, 6, 16, QLatin1Char('0'));
        if (i % 100 == 99)
            manyStyles += QStringLiteral("<br>");
    }
    const std::string formatted(2000, 'f');
    const struct {
        const char* name;
        QString html;
        std::size_t formattingLimit;
        bool overStoredFormatting;
        const char* refusal;
    } cases[] = {
        {"fits exactly", pastedHtml, written, false, nullptr},
        {"one byte over", pastedHtml, written - 1, false, "This note's formatting is too large to keep."},
        {"replacing a formatted text", pastedHtml, written, true, nullptr},
        {"more styles than a blob holds", manyStyles, 100'000'000, false,
         "This note has too many different styles to keep. Clear the formatting of part of it."},
    };
    for (const auto& c : cases) {
        EditorOwner owner;
        owner.editor.setLimit(1'000'000, TextKey("A note can contain up to 1 MB of text."));
        owner.editor.setFormattingLimit(c.formattingLimit,
                                        TextKey("This note's formatting is too large to keep."));
        if (c.overStoredFormatting) {
            // "12345" and a formatted text whose blob alone is past the limit, which the paste
            // replaces.
            TextStyle red = TextStyle::fallback();
            red.foreground = TextColor::named(NamedColor::red);
            RichText stored{"12345" + formatted, {TextStyle::fallback(), red}, {{5, 0}}};
            for (std::size_t i = 0; i < formatted.size(); ++i)
                stored.runs.push_back({1, static_cast<std::uint32_t>(1 - i % 2)});
            const auto blob = NoteFormatting::encode(stored);
            ASSERT_TRUE(blob);
            ASSERT_GT(blob->size(), c.formattingLimit);
            owner.store(stored.text, blob);
            QTextCursor cursor = owner.editor.textCursor();
            cursor.setPosition(5);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            owner.editor.setTextCursor(cursor);
        } else {
            owner.store("12345");
            owner.editor.moveCursor(QTextCursor::End);
        }
        int changes = 0;
        QObject::connect(owner.editor.document(), &QTextDocument::contentsChange, [&changes] { ++changes; });
        auto* pasted = new QMimeData;
        pasted->setHtml(c.html);
        pasted->setText(pastedPlain);
        QApplication::clipboard()->setMimeData(pasted);
        owner.editor.paste();
        settleEditor();
        if (c.refusal) {
            EXPECT_EQ(changes, 0) << c.name << ": the document never changed";
            EXPECT_TRUE(owner.writes.empty()) << c.name;
            EXPECT_EQ(owner.refusals, std::vector<std::string>{c.refusal}) << c.name;
            EXPECT_EQ(owner.shown(), "12345") << c.name;
        } else {
            ASSERT_EQ(owner.writes.size(), 1u) << c.name;
            EXPECT_EQ(owner.writes[0].formatting->size(), written) << c.name;
            EXPECT_TRUE(owner.refusals.empty()) << c.name;
        }
        QApplication::clipboard()->clear();
    }
}

// A paste that would leave a paragraph of more runs than a paragraph keeps comes in as plain text
// there, counting the runs of the line it joins; its other paragraphs keep their formatting.
TEST(RichTextEditorTest, APastedParagraphOfTooManyRunsComesInPlain) {
    const auto spans = [](std::size_t count) {
        QString html;
        for (std::size_t i = 0; i < count; ++i)
            html += QStringLiteral("<span style='color:#%1'>w</span>").arg(i % 2 == 0 ? "d73a49" : "005cc5");
        return html;
    };
    const auto fragmentsOf = [](const QTextBlock& block) {
        int count = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            ++count;
        return count;
    };
    constexpr std::size_t most = RichTextEditor::kMostParagraphRuns;
    // "ab", a and b in styles of their own, the caret between them.
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    const RichText line{"ab", {TextStyle::fallback(), red}, {{1, 0}, {1, 1}}};
    const struct {
        const char* name;
        QString html;
        bool intoALine;
        std::vector<int> fragments;
        bool said;
    } cases[] = {
        {"at the limit", spans(most), false, {static_cast<int>(most)}, false},
        {"one run over", spans(most + 1), false, {1}, true},
        {"over with the runs of the line it joins", spans(most - 1), true, {2}, true},
        {"the next paragraph keeps its runs", spans(most + 1) + "<br>" + spans(3), false, {1, 3}, true},
    };
    for (const auto& c : cases) {
        EditorOwner owner;
        if (c.intoALine) {
            owner.store(line.text, NoteFormatting::encode(line));
            QTextCursor cursor = owner.editor.textCursor();
            cursor.setPosition(1);
            owner.editor.setTextCursor(cursor);
        } else {
            owner.store("");
        }
        auto* clip = new QMimeData;
        clip->setHtml(c.html);
        QApplication::clipboard()->setMimeData(clip);
        owner.editor.paste();
        settleEditor();
        ASSERT_EQ(owner.writes.size(), 1u) << c.name;
        std::vector<int> fragments;
        for (QTextBlock block = owner.editor.document()->begin(); block.isValid(); block = block.next())
            fragments.push_back(fragmentsOf(block));
        EXPECT_EQ(fragments, c.fragments) << c.name;
        // Said, as a refused paste is: the formatting did not come.
        EXPECT_EQ(
            owner.refusals,
            c.said
                ? std::vector<std::string>{"A pasted paragraph had too many styles to keep, so it came in as "
                                           "plain text."}
                : std::vector<std::string>{})
            << c.name;
        QApplication::clipboard()->clear();
    }
}

// Highlighted code copied as HTML (one <pre>, a coloured span a word, <br> between lines) lands
// one paragraph a line, as typed with Return, so no paragraph holds the runs of the whole paste.
TEST(RichTextEditorTest, PastedLineBreaksAreParagraphBreaks) {
    const struct {
        const char* name;
        const char* html;
        const char* written;
        int blocks;
    } cases[] = {
        {"code",
         "<pre><span style='color:#d73a49'>const</span> a = 1;<br><span style='color:#005cc5'>return</span> "
         "a;</pre>",
         "xconst a = 1;\nreturn a;", 2},
        {"a break in a paragraph", "<p>one<br>two<br><br>four</p>", "xone\ntwo\n\nfour", 4},
        {"a line of preformatted source", "<pre>one\ntwo</pre>", "xone\ntwo", 2},
    };
    for (const auto& c : cases) {
        EditorOwner owner;
        owner.store("x");
        owner.editor.moveCursor(QTextCursor::End);
        auto* clip = new QMimeData;
        clip->setHtml(QString::fromUtf8(c.html));
        QApplication::clipboard()->setMimeData(clip);
        owner.editor.paste();
        settleEditor();
        ASSERT_EQ(owner.writes.size(), 1u) << c.name;
        EXPECT_EQ(owner.writes[0].plain, c.written) << c.name;
        EXPECT_EQ(owner.editor.document()->blockCount(), c.blocks) << c.name;
        // Undo takes the whole paste back.
        owner.editor.undo();
        settleEditor();
        EXPECT_EQ(owner.shown(), "x") << c.name;
        QApplication::clipboard()->clear();
    }
    // A line separator the user types (Shift+Return) or stored stays one, within its paragraph.
    EditorOwner owner;
    owner.store("a\u2028b");
    EXPECT_EQ(owner.editor.document()->blockCount(), 1);
    EXPECT_EQ(owner.shown(), "a\u2028b");
}

// Qt updates the laid-out lines of a paragraph at every formatting run it inserts or removes
// there, so an edit replacing the many runs of a long paragraph finds the paragraph without
// lines, and lays it out again after.
TEST(RichTextEditorTest, ReplacingTheRunsOfALongParagraphFindsItWithoutLines) {
    // One paragraph of many lines and runs, as highlighted code pasted before its line breaks
    // became paragraph breaks is stored.
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    RichText stored{{}, {TextStyle::fallback(), red}, {}};
    for (std::uint32_t i = 0; i < 400; ++i) {
        stored.text += "value\u2028";
        stored.runs.push_back({6, i % 2});
    }
    const struct {
        const char* name;
        int key;
        const char* text;
        const char* left;
    } cases[] = {
        {"Delete", Qt::Key_Delete, "", "value\u2028value\u2028"},
        {"Backspace", Qt::Key_Backspace, "", "value\u2028value\u2028"},
        {"a typed character", Qt::Key_X, "x", "value\u2028xvalue\u2028"},
        {"Ctrl+V", Qt::Key_V, "", "value\u2028pastedvalue\u2028"},
    };
    for (const auto& c : cases) {
        EditorOwner owner;
        owner.editor.show();
        owner.store(stored.text, NoteFormatting::encode(stored));
        settleEditor();
        QTextBlock paragraph = owner.editor.document()->begin();
        ASSERT_GT(paragraph.layout()->lineCount(), 100) << c.name;
        QTextCursor cursor = owner.editor.textCursor();
        cursor.setPosition(6);
        cursor.setPosition(static_cast<int>(stored.runs.size()) * 6 - 6, QTextCursor::KeepAnchor);
        owner.editor.setTextCursor(cursor);
        QApplication::clipboard()->setText("pasted");
        int linesAtTheEdit = -1;
        QObject::connect(owner.editor.document(), &QTextDocument::contentsChange, [&](int from, int, int) {
            linesAtTheEdit = owner.editor.document()->findBlock(from).layout()->lineCount();
        });
        QTest::keyClick(&owner.editor, static_cast<Qt::Key>(c.key),
                        c.key == Qt::Key_V ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(linesAtTheEdit, 0) << c.name;
        settleEditor();
        EXPECT_EQ(owner.plain, c.left) << c.name;
        EXPECT_GT(owner.editor.document()->begin().layout()->lineCount(), 0) << c.name << ": laid out again";
    }
    QApplication::clipboard()->clear();
}

// The context menu's Cut and Delete remove a selection the same way as the keys do.
TEST(RichTextEditorTest, TheContextMenusRemovalsFindALongParagraphWithoutLines) {
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    RichText stored{{}, {TextStyle::fallback(), red}, {}};
    for (std::uint32_t i = 0; i < 400; ++i) {
        stored.text += "value\u2028";
        stored.runs.push_back({6, i % 2});
    }
    for (const char* action : {"edit-cut", "edit-delete"}) {
        EditorOwner owner;
        owner.editor.show();
        owner.store(stored.text, NoteFormatting::encode(stored));
        settleEditor();
        ASSERT_GT(owner.editor.document()->begin().layout()->lineCount(), 100) << action;
        QTextCursor cursor = owner.editor.textCursor();
        cursor.setPosition(6);
        cursor.setPosition(static_cast<int>(stored.runs.size()) * 6 - 6, QTextCursor::KeepAnchor);
        owner.editor.setTextCursor(cursor);
        int linesAtTheEdit = -1;
        QObject::connect(owner.editor.document(), &QTextDocument::contentsChange, [&](int from, int, int) {
            linesAtTheEdit = owner.editor.document()->findBlock(from).layout()->lineCount();
        });
        const std::unique_ptr<QMenu> menu(owner.editor.contextMenu(QPoint(10, 10)));
        QAction* found = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
        EXPECT_EQ(linesAtTheEdit, 0) << action;
        settleEditor();
        EXPECT_EQ(owner.plain, "value\u2028value\u2028") << action;
        EXPECT_GT(owner.editor.document()->begin().layout()->lineCount(), 0) << action << ": laid out again";
        owner.editor.undo();
        settleEditor();
        EXPECT_EQ(owner.plain, stored.text) << action << ": undone";
    }
    QApplication::clipboard()->clear();
}

// The editor's menu opens without a loop of its own (the panel's events go on while it shows) and
// goes once it closes.
TEST(RichTextEditorTest, ItsMenuPopsUpAndGoesWhenClosed) {
    EditorOwner owner;
    owner.editor.show();
    owner.store("value");
    settleEditor();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            owner.editor.mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(owner.editor.viewport(), &event);
    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu, nullptr);
}

// A paste that would leave more lines than a key at the top can afford is refused before the
// document changes. A note of more lines than the editor lays out at their own heights (stored
// before that limit, or imported) shows in lines of a fixed height until an edit leaves few enough
// lines, in the same undo step, and still takes a paste that adds no line.
TEST(RichTextEditorTest, ANoteOfTooManyLines) {
    const std::string tooMany = "This note would have too many lines to show. Keep it under 25,000 lines.";
    const std::string blank(RichTextDocument::kMostLines, '\n');
    const auto fixedHeight = [](const RichTextEditor& editor) {
        return editor.document()->begin().blockFormat().lineHeightType() == QTextBlockFormat::FixedHeight;
    };
    for (const std::size_t lines : {RichTextEditor::kMostPastedLines, RichTextEditor::kMostPastedLines + 1,
                                    RichTextDocument::kMostLines + 1}) {
        EditorOwner owner;
        owner.store("x");
        owner.editor.moveCursor(QTextCursor::End);
        int changes = 0;
        QObject::connect(owner.editor.document(), &QTextDocument::contentsChange, [&changes] { ++changes; });
        // The line feeds that make "x" that many lines.
        QApplication::clipboard()->setText(QString(static_cast<qsizetype>(lines - 1), QLatin1Char('\n')));
        owner.editor.paste();
        settleEditor();
        const bool taken = lines <= RichTextEditor::kMostPastedLines;
        EXPECT_EQ(changes > 0, taken) << lines;
        EXPECT_EQ(owner.writes.size(), taken ? 1u : 0u) << lines;
        EXPECT_EQ(owner.refusals, taken ? std::vector<std::string>{} : std::vector<std::string>{tooMany})
            << lines;
    }
    {
        // A note past the limit already (stored before it, or imported) takes a paste that adds no
        // line; one that adds a line is refused.
        EditorOwner owner;
        owner.store(blank);
        owner.editor.moveCursor(QTextCursor::End);
        for (const char* pasted : {"one word", "two\nlines"}) {
            QApplication::clipboard()->setText(QString::fromUtf8(pasted));
            owner.editor.paste();
            settleEditor();
        }
        // Compared whole, not as text: a difference of 200,000 lines is more than a report can show.
        EXPECT_TRUE(owner.plain == blank + "one word") << owner.plain.size() << " bytes kept";
        EXPECT_EQ(owner.refusals, std::vector<std::string>{tooMany});
        EXPECT_TRUE(fixedHeight(owner.editor));
    }
    for (const bool paste : {false, true}) {
        EditorOwner owner;
        owner.store(blank);
        EXPECT_TRUE(fixedHeight(owner.editor));
        owner.editor.selectAll();
        QApplication::clipboard()->setText("x");
        if (paste)
            owner.editor.paste();
        else
            QTest::keyClick(&owner.editor, Qt::Key_Delete);
        settleEditor();
        EXPECT_EQ(owner.plain, paste ? "x" : "") << paste;
        EXPECT_FALSE(fixedHeight(owner.editor)) << paste;
        owner.editor.undo();
        settleEditor();
        EXPECT_EQ(owner.plain, blank) << paste;
        EXPECT_TRUE(fixedHeight(owner.editor)) << paste;
    }
    QApplication::clipboard()->clear();
}

// A run without a space longer than Qt's word wrapping can lay out in time makes lines break
// anywhere; once it is gone, lines break at words again.
TEST(RichTextEditorTest, ALongRunWithoutSpacesBreaksLinesAnywhere) {
    EditorOwner owner;
    owner.store("short words");
    EXPECT_FALSE(owner.editor.breaksAnywhere());
    const std::string run(static_cast<std::size_t>(RichTextEditor::kLongRun) + 1, 'x');
    owner.store(run);
    EXPECT_TRUE(owner.editor.breaksAnywhere()) << "filled in the right mode";
    owner.editor.selectAll();
    QTest::keyClicks(&owner.editor, "a");
    settleEditor();
    EXPECT_FALSE(owner.editor.breaksAnywhere());
    QApplication::clipboard()->setText(QString::fromStdString(run));
    owner.editor.paste();
    EXPECT_TRUE(owner.editor.breaksAnywhere()) << "set before the paste is laid out";
    owner.editor.undo();
    settleEditor();
    EXPECT_FALSE(owner.editor.breaksAnywhere());
}

TEST(RichTextEditorTest, MonospacedAppliesOnlyToTextWithoutABlob) {
    EditorOwner owner;
    owner.editor.setMonospaced(true);
    owner.store("");
    EXPECT_TRUE(owner.editor.currentCharFormat().fontFixedPitch());
    owner.store("make release");
    QTextCursor cursor(owner.editor.document());
    cursor.setPosition(3);
    EXPECT_TRUE(cursor.charFormat().fontFixedPitch());

    const auto blob = NoteFormatting::encode(RichText::plain("formatted"));
    owner.store("formatted", blob);
    cursor = QTextCursor(owner.editor.document());
    cursor.setPosition(3);
    EXPECT_FALSE(cursor.charFormat().fontFixedPitch()) << "a stored blob keeps its own fonts";
    EXPECT_FALSE(owner.editor.currentCharFormat().fontFixedPitch());
    // A blob of another text takes the fallback, not the monospaced face.
    owner.store("other", blob);
    cursor = QTextCursor(owner.editor.document());
    cursor.setPosition(3);
    EXPECT_FALSE(cursor.charFormat().fontFixedPitch());
}

// A stored body (a note, a snippet, the scratchpad) is opened with each character cut to the marks
// limit, as a paste is: one letter of thousands of marks would otherwise be shaped at every
// layout. Every other character keeps its style, and nothing is written until the user edits.
TEST(RichTextEditorTest, AStoredBodyIsShownWithinTheMarksLimit) {
    const std::string marked = test::withMarks(20'000);
    RichText stored;
    stored.text = "Bold " + marked + " tail \U0001F600";
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    stored.styles = {bold, TextStyle::fallback()};
    // "Bold " in bold, the marked letter plain, the rest bold again (the emoji two units).
    stored.runs = {{5, 0}, {20'001, 1}, {8, 0}};
    ASSERT_TRUE(stored.isWellFormed());
    const std::string cut = MarkLimit::cut(stored.text);
    for (const bool monospaced : {false, true}) {
        for (const bool withBlob : {true, false}) {
            const std::string where = std::string(monospaced ? "monospaced" : "proportional") +
                                      (withBlob ? ", formatted" : ", plain");
            EditorOwner owner;
            owner.editor.setMonospaced(monospaced);
            owner.store(stored.text, withBlob ? NoteFormatting::encode(stored) : std::nullopt);
            const RichText shown = RichTextDocument::read(*owner.editor.document());
            // Compared whole, printed short: the text is 40 KB.
            EXPECT_TRUE(shown.text == cut) << where << ": " << shown.text.size() << " bytes shown";
            EXPECT_TRUE(shown.isWellFormed()) << where;
            EXPECT_TRUE(owner.writes.empty()) << where;
            if (withBlob) {
                QTextCursor cursor(owner.editor.document());
                cursor.setPosition(3);
                EXPECT_EQ(cursor.charFormat().fontWeight(), 700) << where << ": before the cut";
                cursor.movePosition(QTextCursor::End);
                EXPECT_EQ(cursor.charFormat().fontWeight(), 700) << where << ": after the cut";
            }
            // The owner handing the same stored pair back is no change.
            owner.editor.apply(owner.plain, owner.formatting);
            settleEditor();
            EXPECT_TRUE(owner.writes.empty()) << where;
            // The first edit stores what is shown.
            owner.editor.moveCursor(QTextCursor::End);
            QTest::keyClicks(&owner.editor, "!");
            settleEditor();
            ASSERT_EQ(owner.writes.size(), 1u) << where;
            EXPECT_TRUE(owner.writes[0].plain == cut + "!") << where;
        }
    }
}

TEST(RichTextEditorTest, PasteKeepsTextAndCharacterFormatsOnly) {
    QMimeData html;
    html.setHtml("<p style='margin-left:40px'><b>bold</b> <a href='https://example.com'>link</a>"
                 "<img src='file:///etc/passwd'></p>"
                 "<table><tr><td>cell one</td><td>cell two</td></tr></table><p>after</p>");
    const RichText pasted = RichTextEditor::pastedText(html);
    for (const char* unwanted : {"\uFFFC", "\uFDD0", "\uFDD1"})
        EXPECT_EQ(pasted.text.find(unwanted), std::string::npos) << pasted.text;
    EXPECT_NE(pasted.text.find("bold link"), std::string::npos) << pasted.text;
    EXPECT_NE(pasted.text.find("cell one"), std::string::npos);
    EXPECT_NE(pasted.text.find("after"), std::string::npos);
    EXPECT_TRUE(pasted.isWellFormed());
    bool bold = false;
    for (const TextStyle& style : pasted.styles)
        bold = bold || style.weight >= 700;
    EXPECT_TRUE(bold);
    // The link takes the notes' blue, which follows the appearance, not the page's fixed blue.
    const QString all = QString::fromStdString(pasted.text);
    const qsizetype link = all.indexOf(QStringLiteral("link"));
    qsizetype start = 0;
    for (const StyleRun& run : pasted.runs) {
        if (link >= start && link < start + run.length) {
            EXPECT_EQ(pasted.styles[run.style].foreground, TextColor::named(NamedColor::blue));
        }
        start += run.length;
    }

    QMimeData text;
    text.setText("a\uFFFCb\uFDD0c");
    EXPECT_EQ(RichTextEditor::pastedText(text).text, "abc");

    EditorOwner owner;
    owner.store("x");
    owner.editor.moveCursor(QTextCursor::End);
    auto* clip = new QMimeData;
    clip->setHtml("<b>pasted</b><img src='x.png'>");
    QApplication::clipboard()->setMimeData(clip);
    owner.editor.paste();
    settleEditor();
    ASSERT_FALSE(owner.writes.empty());
    EXPECT_EQ(owner.writes.back().plain, "xpasted");
    EXPECT_EQ(owner.editor.document()->blockCount(), 1) << "no block of the source came along";
}

TEST(RichTextEditorTest, TypedFrameCharactersAreWrittenAsThemselves) {
    EditorOwner owner;
    owner.store("ab");
    QTextCursor cursor = owner.editor.textCursor();
    cursor.setPosition(1);
    owner.editor.setTextCursor(cursor);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0xFDD0)));
    QApplication::sendEvent(&owner.editor, &press);
    settleEditor();
    ASSERT_FALSE(owner.writes.empty());
    EXPECT_EQ(owner.writes.back().plain, "a\uFDD0b");
    EXPECT_EQ(owner.editor.document()->blockCount(), 1);
}

// A size outside the formatting bar's range is drawn within it, yet the note keeps the size its
// file gives: an edit elsewhere, or one undone, writes every untouched run exactly as stored, and
// text typed at the end of a run takes that run's stored size.
TEST(RichTextEditorTest, StoredSizesSurviveEditsElsewhere) {
    const auto sized = [](double points, int weight = TextStyle::kRegularWeight) {
        TextStyle style = TextStyle::fallback();
        style.pointSize = points;
        style.weight = weight;
        return style;
    };
    const RichText notes[] = {
        {"Heading\nsmall print\nbody text", {sized(28, 700), sized(9), sized(13)}, {{8, 0}, {12, 1}, {9, 2}}},
        {"tiny\nhuge\nlast words", {sized(1), sized(1000), sized(12.25)}, {{5, 0}, {5, 1}, {10, 2}}},
        {"Small\nBig title here", {sized(13), sized(40, 600)}, {{6, 0}, {14, 1}}},
    };
    // The last paragraph's first word, in UTF-16 units (the notes are ASCII).
    const auto lastFirstWord = [](const RichText& note) {
        const std::size_t start = note.text.rfind('\n') + 1;
        return std::pair{start, note.text.find(' ', start)};
    };
    const auto typeAtEnd = [](EditorOwner& owner) {
        owner.editor.moveCursor(QTextCursor::End);
        QTest::keyClicks(&owner.editor, "!");
    };
    const struct {
        const char* edit;
        std::function<void(EditorOwner&, const RichText&)> apply;
        std::function<RichText(const RichText&)> expected;
    } edits[] = {
        {"a key typed at the end", [&](EditorOwner& owner, const RichText&) { typeAtEnd(owner); },
         [](const RichText& note) {
             const std::size_t end = note.text.size();
             return note.replaced(end, end, {"!", {note.styles[note.runs.back().style]}, {{1, 0}}});
         }},
        {"the last paragraph's first word deleted",
         [&](EditorOwner& owner, const RichText& note) {
             const auto [from, to] = lastFirstWord(note);
             QTextCursor cursor(owner.editor.document());
             cursor.setPosition(static_cast<int>(from));
             cursor.setPosition(static_cast<int>(to), QTextCursor::KeepAnchor);
             owner.editor.setTextCursor(cursor);
             QTest::keyClick(&owner.editor, Qt::Key_Delete);
         },
         [&](const RichText& note) {
             const auto [from, to] = lastFirstWord(note);
             return note.replaced(from, to, RichText{});
         }},
        {"a key typed, then undone",
         [&](EditorOwner& owner, const RichText&) {
             typeAtEnd(owner);
             settleEditor();
             owner.editor.undo();
         },
         [](const RichText& note) { return note.normalized(); }},
    };
    for (const RichText& note : notes) {
        ASSERT_TRUE(note.isWellFormed()) << note.text;
        for (const auto& edit : edits) {
            EditorOwner owner;
            owner.store(note.text, NoteFormatting::encode(note));
            edit.apply(owner, note);
            settleEditor();
            ASSERT_FALSE(owner.writes.empty()) << note.text << ": " << edit.edit;
            const WrittenPair& written = owner.writes.back();
            EXPECT_EQ(NoteFormatting::decode(written.formatting, written.plain), edit.expected(note))
                << note.text << ": " << edit.edit;
        }
    }
}

TEST(RichTextEditorTest, TooManyStylesAreRefusedWithAMessage) {
    EditorOwner owner;
    owner.store(std::string(RichTextCodec::kMaximumStyles + 1, 'a'));
    // One highlight colour per character, set as one edit without a write in between.
    QTextCursor cursor(owner.editor.document());
    cursor.beginEditBlock();
    for (int i = 0; i <= static_cast<int>(RichTextCodec::kMaximumStyles); ++i) {
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        QTextCharFormat color;
        color.setBackground(QColor(i % 256, i / 256, 0));
        cursor.mergeCharFormat(color);
    }
    cursor.endEditBlock();
    settleEditor();
    EXPECT_TRUE(owner.writes.empty());
    ASSERT_EQ(owner.refusals.size(), 1u);
    EXPECT_EQ(RichTextDocument::read(*owner.editor.document()).styles.size(), 1u)
        << "the stored pair is back";
}

// A key press carrying `text`, as a keyboard layout or a compose key sends a character.
void typeCharacter(QWidget& target, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
}

// However marks reach the document (pasted in front of a character's marks, committed by an input
// method, typed one by one, or joined by a deletion), every character keeps the marks limit as
// the change ends, and one undo takes the change back whole; redo brings the text as it was cut.
TEST(RichTextEditorTest, EveryWayIntoTheDocumentKeepsEachCharacterWithinTheMarksLimit) {
    using test::withMarks;
    constexpr std::size_t limit = MarkLimit::marksPerCharacter;
    const auto at = [](RichTextEditor& editor, int position) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(position);
        editor.setTextCursor(cursor);
    };
    const auto pasteAt = [at](int position, const std::string& text, int times) {
        return [=](RichTextEditor& editor) {
            at(editor, position);
            for (int i = 0; i < times; ++i) {
                QApplication::clipboard()->setText(QString::fromStdString(text));
                editor.paste();
            }
        };
    };
    const struct {
        const char* way;
        std::string stored;
        std::function<void(RichTextEditor&)> edit;
        std::string shown;
        // What one undo shows.
        std::string undone;
    } cases[] = {
        // Pasted at the start, the marks have no letter: they pile onto those pasted before.
        {"marks pasted again and again at the start", "hello", pasteAt(0, withMarks(limit, ""), 5),
         withMarks(limit + 1, "") + "hello", withMarks(limit + 1, "") + "hello"},
        {"a letter with marks pasted in front of a character's marks", "x" + withMarks(limit),
         pasteAt(2, withMarks(limit, "y"), 1), "xey" + withMarks(limit, ""), "x" + withMarks(limit)},
        {"an input method's commit of 3,000 marks", "x",
         [](RichTextEditor& editor) {
             editor.moveCursor(QTextCursor::End);
             QInputMethodEvent commit;
             commit.setCommitString(QString::fromStdString(withMarks(3'000)));
             QCoreApplication::sendEvent(&editor, &commit);
         },
         "x" + withMarks(limit), "x"},
        {"200 marks typed after a letter", "",
         [](RichTextEditor& editor) {
             typeCharacter(editor, QStringLiteral("\u00E9"));
             for (int i = 0; i < 200; ++i)
                 typeCharacter(editor, QStringLiteral("\u0301"));
         },
         withMarks(limit, "\u00E9"), ""},
        {"Backspace joining two characters' marks", withMarks(40) + "x" + withMarks(40, ""),
         [at](RichTextEditor& editor) {
             at(editor, 42);
             QTest::keyClick(&editor, Qt::Key_Backspace);
         },
         withMarks(limit), withMarks(40) + "x" + withMarks(40, "")},
        {"Delete joining two lines", withMarks(40) + "\n" + withMarks(40, "") + "z",
         [at](RichTextEditor& editor) {
             at(editor, 41);
             QTest::keyClick(&editor, Qt::Key_Delete);
         },
         withMarks(limit) + "z", withMarks(40) + "\n" + withMarks(40, "") + "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        EditorOwner owner;
        owner.store(c.stored);
        c.edit(owner.editor);
        settleEditor();
        // Compared whole, printed short.
        const std::string shown = owner.shown();
        EXPECT_FALSE(MarkLimit::exceeded(shown)) << shown.size() << " bytes shown";
        EXPECT_TRUE(shown == c.shown) << shown.size() << " bytes shown";
        ASSERT_FALSE(owner.writes.empty());
        for (const WrittenPair& written : owner.writes)
            EXPECT_FALSE(MarkLimit::exceeded(written.plain)) << written.plain.size() << " bytes written";
        owner.editor.undo();
        settleEditor();
        EXPECT_TRUE(owner.shown() == c.undone) << owner.shown().size() << " bytes after undo";
        owner.editor.redo();
        settleEditor();
        EXPECT_TRUE(owner.shown() == shown) << owner.shown().size() << " bytes after redo";
        EXPECT_FALSE(MarkLimit::exceeded(owner.plain));
    }
    QApplication::clipboard()->clear();
}

// A cut can leave the text as long as it was (a letter typed after a full run of prefixes takes
// the place of the last prefix): what is written is what the editor shows all the same.
TEST(RichTextEditorTest, ACutThatKeepsTheLengthIsWrittenAsShown) {
    std::string prefixes;
    for (std::size_t i = 0; i <= MarkLimit::marksPerCharacter; ++i)
        prefixes += "\u0600";
    EditorOwner owner;
    owner.store(prefixes);
    owner.editor.moveCursor(QTextCursor::End);
    typeCharacter(owner.editor, QStringLiteral("\u1100"));
    settleEditor();
    const std::string shown = owner.shown();
    EXPECT_FALSE(MarkLimit::exceeded(shown));
    EXPECT_EQ(shown.size(), prefixes.size() + 1) << "a prefix went for the letter";
    EXPECT_TRUE(owner.plain == shown) << owner.plain.size() << " bytes written, " << shown.size() << " shown";
}

// Undo and redo of a removal in a long paragraph of many formatting runs find the paragraph
// without laid-out lines, as the removal itself did (Qt updates the lines of a paragraph at every
// run it puts back or takes out), however they are asked for: each key bound to them and the
// editor's menu.
TEST(RichTextEditorTest, UndoAndRedoFindALongParagraphWithoutLines) {
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    RichText stored{{}, {TextStyle::fallback(), red}, {}};
    for (std::uint32_t i = 0; i < 800; ++i) {
        stored.text += "value\u2028";
        stored.runs.push_back({6, i % 2});
    }
    // The middle half of the runs goes; the paragraph keeps hundreds of lines either way. A run is
    // six units and eight bytes.
    constexpr int from = 200 * 6;
    constexpr int to = 600 * 6;
    const std::string removed = stored.text.substr(0, 200 * 8) + stored.text.substr(600 * 8);
    struct Way {
        std::string name;
        bool redo;
        std::function<void(RichTextEditor&)> ask;
    };
    std::vector<Way> ways;
    for (const bool redo : {false, true}) {
        for (const QKeySequence& keys :
             QKeySequence::keyBindings(redo ? QKeySequence::Redo : QKeySequence::Undo))
            ways.push_back(
                {keys.toString().toStdString(), redo, [combination = keys[0]](RichTextEditor& editor) {
                     QTest::keyClick(&editor, combination.key(), combination.keyboardModifiers());
                 }});
        ways.push_back({redo ? "the menu's Redo" : "the menu's Undo", redo, [redo](RichTextEditor& editor) {
                            const std::unique_ptr<QMenu> menu(editor.contextMenu(QPoint(10, 10)));
                            QAction* action = menu->findChild<QAction*>(redo ? QStringLiteral("edit-redo")
                                                                             : QStringLiteral("edit-undo"));
                            ASSERT_NE(action, nullptr);
                            action->trigger();
                        }});
    }
    ASSERT_GE(ways.size(), 4u);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        EditorOwner owner;
        owner.editor.show();
        owner.store(stored.text, NoteFormatting::encode(stored));
        settleEditor();
        QTextCursor cursor = owner.editor.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        owner.editor.setTextCursor(cursor);
        QTest::keyClick(&owner.editor, Qt::Key_Delete);
        settleEditor();
        // Compared whole, printed short.
        ASSERT_TRUE(owner.plain == removed) << owner.plain.size() << " bytes";
        if (way.redo) {
            owner.editor.undo();
            settleEditor();
            ASSERT_TRUE(owner.plain == stored.text) << owner.plain.size() << " bytes";
        }
        ASSERT_GT(owner.editor.document()->begin().layout()->lineCount(), 100);
        int linesAtTheStep = -1;
        QObject::connect(
            owner.editor.document(), &QTextDocument::contentsChange, [&](int position, int, int) {
                linesAtTheStep = owner.editor.document()->findBlock(position).layout()->lineCount();
            });
        way.ask(owner.editor);
        EXPECT_EQ(linesAtTheStep, 0);
        settleEditor();
        EXPECT_TRUE(owner.plain == (way.redo ? removed : stored.text)) << owner.plain.size() << " bytes";
        EXPECT_GT(owner.editor.document()->begin().layout()->lineCount(), 100) << "laid out again";
    }
}

// A drop the owner would refuse (its text past the limit) is refused to the drag's source as it
// enters, moves and drops, so a move from another editor deletes nothing there; the owner is told
// why once. A drop within the limit lands where it is dropped and is answered as the source asked.
TEST(RichTextEditorTest, ADropTheOwnerWouldRefuseIsRefusedToItsSource) {
    const struct {
        const char* what;
        QString dropped;
        bool refused;
    } cases[] = {
        {"past the limit", QString(150, QLatin1Char('y')), true},
        {"within it", QStringLiteral("fits "), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorOwner owner;
        owner.editor.setLimit(100, TextKey("Too long"));
        owner.editor.show();
        owner.store("short");
        settleEditor();
        QMimeData data;
        data.setText(c.dropped);
        const QPoint at(2, 2);
        // What the drag's source is told at each step: the action taken, or none.
        const Qt::DropAction expected = c.refused ? Qt::IgnoreAction : Qt::MoveAction;
        const auto answered = [](const QDropEvent& event) {
            return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
        };
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(owner.editor.viewport(), &enter);
        EXPECT_EQ(answered(enter), expected) << "enter";
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(owner.editor.viewport(), &move);
        EXPECT_EQ(answered(move), expected) << "move";
        // Declined, so the X11 source is told no action rather than an accepted one without any.
        EXPECT_EQ(move.isAccepted(), !c.refused) << "move";
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(owner.editor.viewport(), &drop);
        EXPECT_EQ(answered(drop), expected) << "drop";
        EXPECT_EQ(drop.isAccepted(), !c.refused) << "drop";
        settleEditor();
        EXPECT_EQ(owner.shown(), c.refused ? "short" : "fits short");
        EXPECT_EQ(owner.refusals,
                  c.refused ? std::vector<std::string>{"Too long"} : std::vector<std::string>{});
    }
}

// A drag's HTML is read (parsed into a document, which costs far more than its bytes) only when it
// is dropped, never as it enters or moves over the editor, which it may do many times on its way;
// one larger than all the owner keeps, text and formatting together, is refused by its size as it
// enters, its HTML never read.
TEST(RichTextEditorTest, ADragsHtmlIsJudgedByItsSizeAndReadOnlyWhenDropped) {
    // Counts the reads of its HTML as text, which is what a parse starts from.
    class CountingMimeData : public QMimeData {
    public:
        mutable int htmlReads = 0;

    protected:
        QVariant retrieveData(const QString& type, QMetaType preferred) const override {
            if (type == QStringLiteral("text/html") && preferred.id() == QMetaType::QString)
                ++htmlReads;
            return QMimeData::retrieveData(type, preferred);
        }
    };
    const struct {
        const char* what;
        QString html;
        bool refused;
    } cases[] = {
        // 5,000 bytes of a comment around four letters: past the 100 bytes of text and 4,000 of
        // formatting the owner keeps.
        {"larger than the owner keeps",
         QStringLiteral("<b>fits</b> <!--") + QString(5'000, QLatin1Char('c')) + QStringLiteral("-->"), true},
        {"within it", QStringLiteral("<b>fits</b> "), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorOwner owner;
        owner.editor.setLimit(100, TextKey("Too long"));
        owner.editor.setFormattingLimit(4'000, TextKey("Too much formatting"));
        owner.editor.show();
        owner.store("short");
        settleEditor();
        CountingMimeData data;
        data.setHtml(c.html);
        data.setText(QStringLiteral("fits "));
        const QPoint at(2, 2);
        const Qt::DropAction expected = c.refused ? Qt::IgnoreAction : Qt::MoveAction;
        const auto answered = [](const QDropEvent& event) {
            return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
        };
        for (int pass = 0; pass < 3; ++pass) {
            QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(owner.editor.viewport(), &enter);
            EXPECT_EQ(answered(enter), expected) << "enter";
            QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(owner.editor.viewport(), &move);
            EXPECT_EQ(answered(move), expected) << "move";
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(owner.editor.viewport(), &leave);
        }
        EXPECT_EQ(data.htmlReads, 0) << "read as the drag passed";
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(owner.editor.viewport(), &enter);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(owner.editor.viewport(), &drop);
        EXPECT_EQ(answered(drop), expected) << "drop";
        settleEditor();
        EXPECT_EQ(data.htmlReads, c.refused ? 0 : 1);
        EXPECT_EQ(owner.shown(), c.refused ? "short" : "fits short");
        // Said once a drag.
        EXPECT_EQ(owner.refusals,
                  c.refused ? std::vector<std::string>(4, "Too long") : std::vector<std::string>{});
    }
}

// Text copied within a note and pasted there keeps the styles the note stores, sizes beyond the
// ones it draws included (Qt's HTML carries only the drawn size); a paste from elsewhere is as it
// was.
TEST(RichTextEditorTest, ACopyWithinTheNoteKeepsItsStoredSizes) {
    TextStyle huge = TextStyle::fallback();
    huge.pointSize = 36;
    huge.weight = 700;
    TextStyle tiny = TextStyle::fallback();
    tiny.pointSize = 6;
    const RichText stored{"Heading\nfine print", {huge, tiny}, {{8, 0}, {10, 1}}};
    EditorOwner owner;
    owner.store(stored.text, NoteFormatting::encode(stored));
    QTextCursor cursor = owner.editor.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(18, QTextCursor::KeepAnchor);
    owner.editor.setTextCursor(cursor);
    owner.editor.copy();
    owner.editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&owner.editor, Qt::Key_Return);
    owner.editor.paste();
    settleEditor();
    ASSERT_FALSE(owner.writes.empty());
    const RichText written =
        NoteFormatting::decode(owner.writes.back().formatting, owner.writes.back().plain);
    EXPECT_EQ(written.text, "Heading\nfine print\nHeading\nfine print");
    ASSERT_GE(written.runs.size(), 4u);
    const auto styleAt = [&](std::size_t unit) {
        std::size_t end = 0;
        for (const StyleRun& run : written.runs) {
            end += run.length;
            if (unit < end)
                return written.styles[run.style];
        }
        return TextStyle::fallback();
    };
    EXPECT_EQ(styleAt(19).pointSize, 36);
    EXPECT_EQ(styleAt(19).weight, 700);
    EXPECT_EQ(styleAt(30).pointSize, 6);
    QApplication::clipboard()->clear();
}

} // namespace
} // namespace quillbrook
