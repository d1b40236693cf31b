/*
 * Runs the note editor's formatting commands on a live editor widget and reads the outcome back
 * from its document. A test typically loads a RichText into a CommandEditor, places the selection,
 * calls one command, and then compares text, character formats, selection or write count. Several
 * tests finish with a single undo and expect the state from before the command, which holds a
 * command to one undo step. Table-driven tests build a fresh editor per case, so undo history and
 * counts do not carry over. Selections and formats use document positions in UTF-16 units, whereas
 * RichText holds UTF-8 text, so the two differ once a bullet or box appears.
 */
#include "gui/notes/FormattingCommands.h"

#include "core/notes/LineFormatting.h"
#include "core/notes/NoteFormatting.h"
#include "gui/notes/RichTextDocument.h"
#include "gui/notes/RichTextEditor.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quillbrook {
namespace {

// An editor showing a text, counting the writes it makes.
struct CommandEditor {
    RichTextEditor view;
    // Incremented by the onWrite callback, so a test can tell a command that writes the note from
    // one that only changes the typing attributes.
    int writes = 0;

    // The callback captures this, so the object has to stay where it was built; the tests
    // construct it in place and do not copy or move it. Loading the text is not expected to count
    // as a write: the tests compare the counter with exact totals, such as 0 after commands
    // without a selection.
    explicit CommandEditor(const RichText& text) {
        view.onWrite = [this](const std::string&, const std::optional<std::string>&) { ++writes; };
        view.apply(text.text, NoteFormatting::encode(text));
    }

    // The anchor goes to start and the caret to end, both as document positions with end
    // exclusive. Equal values give a bare caret with no selection, which several tests use on
    // purpose.
    void select(int start, int end) {
        QTextCursor cursor(view.document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
    }

    // Gives the format of the character at position. QTextCursor::charFormat() describes the
    // character before the cursor, hence the step of one: for character 0 the cursor stands at 1.
    // Asking about a line break puts the cursor at the start of the next block, where Qt reports
    // that block's first character if it has one, so use this for characters within a line.
    QTextCharFormat formatAt(int position) const {
        QTextCursor cursor(view.document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    RichText read() const { return RichTextDocument::read(*view.document()); }
    std::string text() const { return read().text; }
};

// Builds text with [from, to) struck through. A run is a length and an index into the styles, here
// 0 for plain and 1 for struck. For "abc" with 1 and 3 the runs are {1, 0} and {2, 1}. Lengths
// come from the byte count, so the text has to be ASCII.
RichText struckText(const std::string& text, int from, int to) {
    TextStyle strike = TextStyle::fallback();
    strike.strikethrough = true;
    RichText value{text, {TextStyle::fallback(), strike}, {}};
    // The plain runs on either side are added only when they have a length, so a stretch touching
    // an end of the text leaves no empty run there.
    if (from > 0)
        value.runs.push_back({static_cast<std::uint32_t>(from), 0});
    value.runs.push_back({static_cast<std::uint32_t>(to - from), 1});
    if (to < static_cast<int>(text.size()))
        value.runs.push_back({static_cast<std::uint32_t>(text.size()) - static_cast<std::uint32_t>(to), 0});
    return value;
}

TEST(FormattingCommandsTest, TheFirstSelectedCharacterDecidesAToggle) {
    const struct {
        int struckFrom;
        int struckTo;
        bool expected;
    } cases[] = {
        {0, 1, false}, // the first is struckText through: all three are cleared
        {1, 3, true},  // the first is not: all three are struckText through
    };
    for (const auto& c : cases) {
        CommandEditor editor(struckText("abc", c.struckFrom, c.struckTo));
        editor.select(0, 3);
        FormattingCommands::toggle(editor.view, FormattingCommands::Toggle::strikethrough);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(editor.formatAt(i).fontStrikeOut(), c.expected) << c.struckFrom << " at " << i;
        EXPECT_EQ(editor.writes, 1);
        editor.view.undo();
        // The expected value is normalized because struckText lists its styles in a fixed order,
        // while read() builds its own list from the document.
        EXPECT_EQ(editor.read(), struckText("abc", c.struckFrom, c.struckTo).normalized()) << "one undo step";
    }
}

TEST(FormattingCommandsTest, WithoutASelectionOnlyTheTypingAttributesChange) {
    CommandEditor editor(RichText::plain("abc"));
    // An empty selection between "a" and "b": the toggles have no characters to change, so they
    // must show up in currentCharFormat() alone.
    editor.select(1, 1);
    // The four toggles run one after another on the same caret, so the checks below also show that
    // setting one attribute keeps those set before it.
    for (const auto attribute :
         {FormattingCommands::Toggle::bold, FormattingCommands::Toggle::italic,
          FormattingCommands::Toggle::underline, FormattingCommands::Toggle::strikethrough}) {
        FormattingCommands::toggle(editor.view, attribute);
    }
    const QTextCharFormat typing = editor.view.currentCharFormat();
    EXPECT_GE(typing.fontWeight(), QFont::Bold);
    EXPECT_TRUE(typing.fontItalic());
    EXPECT_TRUE(typing.fontUnderline());
    EXPECT_TRUE(typing.fontStrikeOut());
    EXPECT_EQ(editor.writes, 0);
    EXPECT_EQ(editor.read(), RichText::plain("abc"));
    FormattingCommands::toggle(editor.view, FormattingCommands::Toggle::strikethrough);
    EXPECT_FALSE(editor.view.currentCharFormat().fontStrikeOut()) << "a second press turns it off";
}

TEST(FormattingCommandsTest, CodeSizesColoursAndClearing) {
    CommandEditor editor(RichText::plain("one two"));
    // This selection is not renewed below, so the later commands also depend on each one leaving
    // "one" selected.
    editor.select(0, 3);
    FormattingCommands::toggleCode(editor.view);
    EXPECT_EQ(RichTextDocument::style(editor.formatAt(0)).font, FontRole::monospaced);
    // Code text gets size 12.5 along with the monospaced font, and the second toggle has to bring
    // back both the system font and size 13.
    EXPECT_DOUBLE_EQ(RichTextDocument::style(editor.formatAt(2)).pointSize, 12.5);
    FormattingCommands::toggleCode(editor.view);
    EXPECT_EQ(RichTextDocument::style(editor.formatAt(0)).font, FontRole::system);
    EXPECT_DOUBLE_EQ(RichTextDocument::style(editor.formatAt(0)).pointSize, 13);

    FormattingCommands::setSize(editor.view, 20, 600);
    FormattingCommands::setTextColor(editor.view, NamedColor::red);
    FormattingCommands::setHighlight(editor.view, NamedColor::yellow);
    FormattingCommands::toggle(editor.view, FormattingCommands::Toggle::underline);
    // Read once after four commands: size, weight, colour, highlight and underline must add up
    // rather than replace one another.
    TextStyle style = RichTextDocument::style(editor.formatAt(1));
    EXPECT_DOUBLE_EQ(style.pointSize, 20);
    EXPECT_EQ(style.weight, 600);
    EXPECT_EQ(style.foreground, TextColor::named(NamedColor::red));
    EXPECT_EQ(style.background, TextColor::named(NamedColor::yellow, 0.35));
    EXPECT_TRUE(style.underline);

    FormattingCommands::setHighlight(editor.view, std::nullopt);
    EXPECT_FALSE(RichTextDocument::style(editor.formatAt(1)).background);
    // A fresh highlight is put on first, so that clearFormatting has a background to remove
    // besides the size, colour and underline.
    FormattingCommands::setHighlight(editor.view, NamedColor::pink);
    FormattingCommands::clearFormatting(editor.view);
    EXPECT_EQ(RichTextDocument::style(editor.formatAt(1)), TextStyle::fallback());
    EXPECT_EQ(editor.read(), RichText::plain("one two"));
    // Two code toggles, one size, one colour, three highlight changes, one underline and one
    // clearing make nine. The count is taken before the last colour command below.
    EXPECT_EQ(editor.writes, 9) << "one write per command";

    // "Default" sets the label colour rather than removing the colour.
    FormattingCommands::setTextColor(editor.view, NamedColor::label);
    EXPECT_EQ(RichTextDocument::style(editor.formatAt(1)).foreground, TextColor::named(NamedColor::label));
}

// "None" over a selection of highlighted and plain runs clears every highlight of it in one step
// (changing a run's format merges it with its neighbours, which must not upset the walk).
TEST(FormattingCommandsTest, NoHighlightOverMixedRunsClearsThemInOneStep) {
    // Ranges are half open over the 11 characters of "a bb cccccc". In the second case the
    // selection 0 to 8 cuts through the highlight 5 to 11, so 5 to 7 lose it and 8 to 10 keep it.
    // In the third it starts at 1, so the highlight on character 0 stays.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> highlighted;
        int start;
        int end;
    } cases[] = {
        {"two highlighted words, all selected", {{0, 1}, {5, 11}}, 0, 11},
        {"a highlight at each end, inside the selection", {{0, 1}, {5, 11}}, 0, 8},
        {"alternating runs", {{0, 1}, {2, 3}, {4, 5}, {7, 9}}, 1, 10},
    };
    for (const auto& c : cases) {
        CommandEditor editor(RichText::plain("a bb cccccc"));
        for (const auto& [from, to] : c.highlighted) {
            editor.select(from, to);
            FormattingCommands::setHighlight(editor.view, NamedColor::yellow);
        }
        // Taken after the highlights are in place, so the undo below must bring back the
        // highlighted text and not the plain text the editor started with.
        const RichText before = editor.read();
        editor.select(c.start, c.end);
        FormattingCommands::setHighlight(editor.view, std::nullopt);
        for (int i = 0; i < 11; ++i) {
            const bool inside = i >= c.start && i < c.end;
            bool wasHighlighted = false;
            for (const auto& [from, to] : c.highlighted)
                wasHighlighted = wasHighlighted || (i >= from && i < to);
            // A character keeps a highlight only if it had one and lies outside the selection;
            // plain characters must not gain one.
            EXPECT_EQ(RichTextDocument::style(editor.formatAt(i)).background.has_value(),
                      wasHighlighted && !inside)
                << c.name << " at " << i;
        }
        EXPECT_EQ(editor.text(), "a bb cccccc") << c.name;
        editor.view.undo();
        EXPECT_EQ(editor.read(), before) << c.name << ": one undo step";
    }
}

// A stored size outside the bar's range is drawn at the nearest size the bar sets; setting that
// very size (or any other) over it stores the size set.
TEST(FormattingCommandsTest, ASizeSetOverAStoredSizeOutsideTheBarsRangeIsStored) {
    // Stored sizes above and below the sizes being set, including the extremes 1000 and 1.
    const struct {
        double stored;
        double set;
    } cases[] = {{28, 20}, {9, 11}, {1000, 16}, {1, 13}};
    for (const auto& c : cases) {
        TextStyle style = TextStyle::fallback();
        style.pointSize = c.stored;
        CommandEditor editor(RichText{"one two", {style}, {{7, 0}}});
        // The stored size must survive loading unchanged, even where it is drawn differently.
        // Without that the checks after the command would prove nothing, so a mismatch ends the
        // test here.
        ASSERT_EQ(editor.read().styles.at(0).pointSize, c.stored);
        editor.select(0, 7);
        FormattingCommands::setSize(editor.view, c.set, 600);
        const TextStyle read = RichTextDocument::style(editor.formatAt(3));
        EXPECT_EQ(read.pointSize, c.set) << c.stored;
        EXPECT_EQ(read.weight, 600) << c.stored;
        editor.view.undo();
        EXPECT_EQ(editor.read().styles.at(0).pointSize, c.stored) << "undone";
    }
}

TEST(FormattingCommandsTest, LineCommandsRewriteWholeLinesAndSelectThem) {
    const auto bullets = [](const std::vector<std::string>& lines) {
        return LineFormatting::prefixLines(lines, LineFormatting::kBullet);
    };
    // selectedLength counts UTF-16 units and includes the break after the last affected line when
    // another line follows. In the first case 2 to 9 touches all three lines: 7 for the bulleted
    // "alpha", two breaks and 6 for the bulleted "beta" give 15. In the third, 2 to 4 covers the
    // two empty lines and stops where "b" starts, so only their two breaks are selected.
    const struct {
        std::string text;
        int start;
        int end;
        std::string expected;
        int selectedLength;
    } cases[] = {
        {"alpha\n\nbeta", 2, 9, "\u2022 alpha\n\n\u2022 beta", 15},
        {"\u2022 alpha\n\n\u2022 beta", 0, 3, "alpha\n\n\u2022 beta",
         6},                               // the first line only, with its break
        {"a\n\n\nb", 2, 4, "a\n\n\nb", 2}, // empty lines among several stay empty
        // A selection that ends where the next line starts (a line selected with its break)
        // leaves that next line alone; a caret there acts on it.
        {"alpha\nbeta", 0, 6, "\u2022 alpha\nbeta", 8},
        {"a\nb\nc", 0, 4, "\u2022 a\n\u2022 b\nc", 8},
        {"alpha\nbeta", 6, 6, "alpha\n\u2022 beta", 6},
    };
    for (const auto& c : cases) {
        CommandEditor editor(RichText::plain(c.text));
        editor.select(c.start, c.end);
        FormattingCommands::lines(editor.view, bullets);
        EXPECT_EQ(editor.text(), c.expected) << c.text;
        const QTextCursor selection = editor.view.textCursor();
        // The length alone is compared, so the direction of the selection does not matter.
        EXPECT_EQ(selection.selectionEnd() - selection.selectionStart(), c.selectedLength) << c.text;
        editor.view.undo();
        EXPECT_EQ(editor.text(), c.text) << "one undo step";
    }
}

TEST(FormattingCommandsTest, TheListButtonsStartAnItemAtTheCaret) {
    const auto bullets = [](const std::vector<std::string>& lines) {
        return LineFormatting::prefixLines(lines, LineFormatting::kBullet);
    };
    // A ticked line is not stripped by this transform but gets an open box in place of the tick,
    // as the last case below expects.
    const auto boxes = [](const std::vector<std::string>& lines) {
        return LineFormatting::prefixLines(lines, LineFormatting::kOpenBox);
    };
    const FormattingCommands::LineTransform numbers = LineFormatting::numberLines;
    // The caret sits at `caret` and the command runs: the text and the selection it leaves.
    const struct {
        // An empty line gets its marker and a bare caret after it, ready for typing: "a\n\nb" with
        // bullets leaves the caret at 4, past the break at 1, the bullet at 2 and the space at 3.
        // A line that already has text ends up selected from its start, as in "a\nbc", where 2 to
        // 6 spans the bullet, the space and "bc".
        const char* command;
        FormattingCommands::LineTransform transform;
        std::string text;
        int caret;
        std::string expected;
        int selectionStart;
        int selectionEnd;
    } cases[] = {
        {"bullets on an empty note", bullets, "", 0, "\u2022 ", 2, 2},
        {"bullets on a new last line", bullets, "a\n", 2, "a\n\u2022 ", 4, 4},
        {"bullets on an empty line between two", bullets, "a\n\nb", 2, "a\n\u2022 \nb", 4, 4},
        {"bullets on a line with text", bullets, "a\nbc", 3, "a\n\u2022 bc", 2, 6},
        {"bullets on a bulleted line", bullets, "\u2022 a", 3, "a", 0, 1},
        {"numbers on an empty note", numbers, "", 0, "1. ", 3, 3},
        {"numbers on an empty line between two", numbers, "a\n\nb", 2, "a\n1. \nb", 5, 5},
        {"numbers on a line with text", numbers, "ab", 1, "1. ab", 0, 5},
        {"numbers on a numbered line", numbers, "4. a", 4, "a", 0, 1},
        {"checklist on an empty note", boxes, "", 0, "\u2610 ", 2, 2},
        {"checklist on an empty line between two", boxes, "a\n\nb", 2, "a\n\u2610 \nb", 4, 4},
        {"checklist on a line with text", boxes, "ab", 1, "\u2610 ab", 0, 4},
        {"checklist on a ticked line", boxes, "\u2611 a", 3, "\u2610 a", 0, 3},
    };
    for (const auto& c : cases) {
        CommandEditor editor(RichText::plain(c.text));
        editor.select(c.caret, c.caret);
        FormattingCommands::lines(editor.view, c.transform);
        EXPECT_EQ(editor.text(), c.expected) << c.command;
        const QTextCursor selection = editor.view.textCursor();
        EXPECT_EQ(selection.selectionStart(), c.selectionStart) << c.command;
        EXPECT_EQ(selection.selectionEnd(), c.selectionEnd) << c.command;
    }
}

TEST(FormattingCommandsTest, TypingAfterANewItemWritesItsText) {
    CommandEditor editor(RichText::plain("a\n"));
    editor.select(2, 2);
    FormattingCommands::lines(editor.view, LineFormatting::numberLines);
    // The keys go through the widget's own key handling. This relies on the command having left
    // the caret after "1. ", otherwise "milk" would land elsewhere.
    QTest::keyClicks(&editor.view, QStringLiteral("milk"));
    // Return is expected to continue the list: the "2. " in the result is not typed here, so it
    // has to come from the editor.
    QTest::keyClick(&editor.view, Qt::Key_Return);
    QTest::keyClicks(&editor.view, QStringLiteral("eggs"));
    EXPECT_EQ(editor.text(), "a\n1. milk\n2. eggs");
}

// A line command writes only the lines' markers and numbers, in the typing attributes: the text
// after them keeps its own formatting, and one undo brings the lines back as they were.
TEST(FormattingCommandsTest, LineCommandsKeepTheFormattingOfTheLinesText) {
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red, 1);
    TextStyle marked = TextStyle::fallback();
    marked.background = TextColor::named(NamedColor::yellow, FormattingCommands::kHighlightAlpha);
    const auto bullets = [](const std::vector<std::string>& lines) {
        return LineFormatting::prefixLines(lines, LineFormatting::kBullet);
    };
    const FormattingCommands::LineTransform numbers = LineFormatting::numberLines;
    // Each line: its text and, from a position, a styled stretch of a length.
    const struct {
        const char* name;
        FormattingCommands::LineTransform transform;
        RichText text;
        int start;
        int end;
        std::string expected;
        // The styled stretch after the command: where it starts and its style's index.
        std::vector<std::pair<std::size_t, std::string>> styled;
    } cases[] = {
        {"numbers before a bold word",
         numbers,
         RichText{"a bold word", {TextStyle::fallback(), bold}, {{2, 0}, {4, 1}, {5, 0}}},
         0,
         1,
         "1. a bold word",
         {{5, "bold"}}},
        {"bullets over a red and a highlighted line",
         bullets,
         RichText{"red\nmarked", {red, TextStyle::fallback(), marked}, {{3, 0}, {1, 1}, {6, 2}}},
         0,
         10,
         "\u2022 red\n\u2022 marked",
         {{2, "red"}, {8, "marked"}}},
        {"bullets taken off a bold line",
         bullets,
         RichText{"\u2022 bold", {TextStyle::fallback(), bold}, {{2, 0}, {4, 1}}},
         0,
         6,
         "bold",
         {{0, "bold"}}},
        {"numbers in place of bullets, across two lines",
         numbers,
         RichText{"\u2022 one\n\u2022 two", {TextStyle::fallback(), bold}, {{2, 0}, {3, 1}, {3, 0}, {3, 1}}},
         1,
         9,
         "1. one\n2. two",
         {{3, "one"}, {10, "two"}}},
    };
    for (const auto& c : cases) {
        CommandEditor editor(c.text);
        editor.select(c.start, c.end);
        // Read before the command, because rewriting the lines moves the selection and with it the
        // current format.
        const TextStyle typing = RichTextDocument::style(editor.view.currentCharFormat());
        FormattingCommands::lines(editor.view, c.transform);
        const RichText after = editor.read();
        EXPECT_EQ(after.text, c.expected) << c.name;
        // Converted to a QString so that indexes match document positions. A bullet is three bytes
        // in UTF-8 but one unit here: "marked" starts at 8 in the bulleted text, where a byte
        // offset would be 12.
        const QString shown = RichTextDocument::fromUtf8(after.text);
        for (const auto& [at, word] : c.styled) {
            const QString expectedWord = QString::fromStdString(word);
            // Guards the table itself: if the word is not at the given position, the style
            // comparison below would look at the wrong characters.
            ASSERT_EQ(shown.mid(static_cast<qsizetype>(at), expectedWord.size()), expectedWord) << c.name;
            // The word's style before the command, read where it stood.
            const QString before = RichTextDocument::fromUtf8(c.text.text);
            // indexOf finds the first occurrence, so a styled word in a new case must not appear
            // earlier in its source text.
            const int was = static_cast<int>(before.indexOf(expectedWord));
            // An untouched editor with the same text serves as the reference, so both styles pass
            // through the same loading and reading.
            CommandEditor original(c.text);
            for (qsizetype i = 0; i < expectedWord.size(); ++i)
                EXPECT_EQ(RichTextDocument::style(
                              editor.formatAt(static_cast<int>(at + static_cast<std::size_t>(i)))),
                          RichTextDocument::style(original.formatAt(was + static_cast<int>(i))))
                    << c.name << ": " << word << " at " << i;
        }
        // The marker or number written is in the typing attributes.
        if (shown.at(0) == QChar(u'\u2022') || shown.at(0).isDigit()) {
            // Skipped when the command took the marker off, since "bold" then starts with the kept
            // text and its own style.
            EXPECT_EQ(RichTextDocument::style(editor.formatAt(0)), typing) << c.name;
        }
        editor.view.undo();
        // Compared with a freshly loaded editor instead of c.text, so differences in how read()
        // arranges styles and runs cannot fail the check.
        EXPECT_EQ(editor.read(), CommandEditor(c.text).read()) << c.name << ": one undo step";
    }
}

// Highlight None takes the highlight off the selected lines' breaks too: an empty line among them
// types without it, and the stored text keeps none.
TEST(FormattingCommandsTest, NoHighlightClearsTheSelectedLineBreaks) {
    for (const std::string text : {"first\n\nthird", "\nsecond\n", "a\n\n\nb"}) {
        CommandEditor editor(RichText::plain(text));
        // characterCount() includes the final paragraph separator, so one less is the last valid
        // caret position: 12 for "first\n\nthird".
        const int length = editor.view.document()->characterCount() - 1;
        editor.select(0, length);
        FormattingCommands::setHighlight(editor.view, NamedColor::yellow);
        editor.select(0, length);
        FormattingCommands::setHighlight(editor.view, std::nullopt);
        const RichText after = editor.read();
        // Looks at the style list of the whole note, so a highlight left on a line break alone
        // would be found too.
        for (const TextStyle& style : after.styles)
            EXPECT_FALSE(style.background.has_value()) << text;
        for (QTextBlock block = editor.view.document()->begin(); block.isValid(); block = block.next()) {
            // A block's length includes its separator, so 1 means an empty line. Typing into it
            // makes it longer, but the loop goes on by block handles, and position() is read anew
            // for later blocks that have shifted.
            if (block.length() != 1)
                continue;
            editor.select(block.position(), block.position());
            QTest::keyClicks(&editor.view, QStringLiteral("X"));
            // The block still starts where it did, so its position is now that of the typed "X".
            EXPECT_FALSE(RichTextDocument::style(editor.formatAt(block.position())).background.has_value())
                << text << ": typed on the empty line at " << block.position();
        }
    }
}

} // namespace
} // namespace quillbrook
