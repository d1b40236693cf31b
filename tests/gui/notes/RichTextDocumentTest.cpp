/*
 * Checks the conversion between a stored rich text value (UTF-8 text, a table of styles, and runs
 * of a length and a style index) and a QTextDocument. Most tests fill a document from a value and
 * read it back, comparing the result with the value, its normalized form or its text; others look
 * at one character format or at undo. The helpers at the top imitate the formatting bar by merging
 * small formats into a filled document, so a round trip starts from edits as well as from stored
 * values. Run lengths count UTF-16 units, as document positions do, not bytes.
 */
#include "gui/notes/RichTextDocument.h"

#include "core/notes/NoteFormatting.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace quillbrook {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of RichText and outside the unnamed one below; moved in there, failures would fall back to a
// generic dump.
void PrintTo(const RichText& value, std::ostream* out) {
    *out << '"' << value.text << "\" runs";
    // Each run prints as length:style, so three units in the second style read 3:1.
    for (const StyleRun& run : value.runs)
        *out << ' ' << run.length << ':' << run.style;
    *out << " styles";
    for (const TextStyle& style : value.styles) {
        *out << " {" << static_cast<int>(style.font) << style.family << ' ' << style.pointSize << ' '
             << style.weight << (style.italic ? " i" : "") << (style.underline ? " u" : "")
             << (style.strikethrough ? " s" : "");
        // Foreground comes first, then background; an unset colour prints as a dash, which keeps
        // the two apart when one is missing.
        for (const auto& color : {style.foreground, style.background}) {
            if (color)
                *out << " (" << (color->name ? rawValue(*color->name) : "rgba") << ' ' << color->red << ','
                     << color->green << ',' << color->blue << ',' << color->alpha << ')';
            else
                *out << " -";
        }
        *out << '}';
    }
}

namespace {

// Applies a change to the characters [start, end) the way the formatting bar does: a merge of the
// attributes it sets onto the selection.
void mergeAt(QTextDocument& document, int start, int end, const QTextCharFormat& change) {
    // The first setPosition puts both anchor and caret at start, and KeepAnchor then moves the
    // caret alone, which makes the selection. A merge overrides just the properties present in the
    // change, so the characters keep their other attributes.
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(change);
}

// Takes the colour properties from a complete format made by charFormat, so the brush drawn and
// the name and alpha kept beside it agree. Returning the complete format instead would also merge
// a font, size and weight over the selected text.
QTextCharFormat named(QTextFormat::Property brush, NamedColor color, double alpha, Appearance appearance) {
    TextStyle style;
    (brush == QTextFormat::ForegroundBrush ? style.foreground : style.background) =
        TextColor::named(color, alpha);
    QTextCharFormat full = RichTextDocument::charFormat(style, appearance);
    QTextCharFormat change;
    for (const int property :
         {static_cast<int>(brush), static_cast<int>(RichTextDocument::foregroundNameProperty),
          static_cast<int>(RichTextDocument::foregroundAlphaProperty),
          static_cast<int>(RichTextDocument::backgroundNameProperty),
          static_cast<int>(RichTextDocument::backgroundAlphaProperty)}) {
        // Properties that charFormat left unset stay out of the change, so merging it leaves them
        // as they are in the document.
        if (full.hasProperty(property))
            change.setProperty(property, full.property(property));
    }
    return change;
}

// Like named(), but for the font: the drawn size travels with the stored size, and the family with
// its pitch and role. Merging one of a pair without the other would leave a format whose parts
// disagree when it is read back.
QTextCharFormat sized(double points, int weight, FontRole font = FontRole::system) {
    TextStyle style;
    style.font = font;
    style.pointSize = points;
    style.weight = weight;
    const QTextCharFormat full = RichTextDocument::charFormat(style, Appearance::Light);
    QTextCharFormat change;
    for (const int property :
         {static_cast<int>(QTextFormat::FontPointSize),
          static_cast<int>(RichTextDocument::storedSizeProperty), static_cast<int>(QTextFormat::FontWeight),
          static_cast<int>(QTextFormat::FontFamilies), static_cast<int>(QTextFormat::FontFixedPitch),
          static_cast<int>(RichTextDocument::fontRoleProperty)})
        change.setProperty(property, full.property(property));
    return change;
}

// A document carrying every attribute the formatting bar can set, one word each.
void buildEveryAttribute(QTextDocument& document, Appearance appearance) {
    // The order of the words is the order of the apply calls below, one call a word: "bold" gets
    // the first change and "small" the last. "lime" and "sky" are the words for the green and blue
    // highlights.
    const QStringList words = {"bold",   "italic", "underline", "strike", "code",   "default", "red",
                               "orange", "green",  "blue",      "purple", "yellow", "lime",    "sky",
                               "pink",   "title",  "heading",   "body",   "small"};
    // The second line gets no change, so the document also holds a block break and text in the
    // fallback style.
    RichTextDocument::fill(document, RichText::plain(words.join(u' ').toStdString() + "\nsecond line"),
                           appearance);
    // Half-open ranges of the words in the joined text; the extra 1 steps over the space, so
    // "bold" is [0, 4) and "italic" is [5, 11).
    std::vector<std::pair<int, int>> ranges;
    int position = 0;
    for (const QString& word : words) {
        ranges.emplace_back(position, position + static_cast<int>(word.size()));
        position += static_cast<int>(word.size()) + 1;
    }
    // Each call of next() uses up one range without a bounds check. There are 19 words and 19
    // calls of apply, so a new attribute needs a new word at the matching place.
    int i = 0;
    const auto next = [&] { return ranges[static_cast<std::size_t>(i++)]; };
    auto apply = [&](const QTextCharFormat& change) {
        const auto [start, end] = next();
        mergeAt(document, start, end, change);
    };
    QTextCharFormat change;
    change.setFontWeight(QFont::Bold);
    apply(change);
    // Starts from an empty format again; otherwise the italic word would be bold as well, and the
    // number of distinct styles would no longer hold.
    change = {};
    change.setFontItalic(true);
    apply(change);
    change = {};
    change.setFontUnderline(true);
    apply(change);
    change = {};
    change.setFontStrikeOut(true);
    apply(change);
    apply(sized(12.5, QFont::Normal, FontRole::monospaced));
    for (const NamedColor color : {NamedColor::label, NamedColor::red, NamedColor::orange, NamedColor::green,
                                   NamedColor::blue, NamedColor::purple})
        apply(named(QTextFormat::ForegroundBrush, color, 1, appearance));
    for (const NamedColor color : {NamedColor::yellow, NamedColor::green, NamedColor::blue, NamedColor::pink})
        apply(named(QTextFormat::BackgroundBrush, color, 0.35, appearance));
    apply(sized(20, QFont::DemiBold));
    apply(sized(16, QFont::DemiBold));
    apply(sized(13, QFont::Normal));
    apply(sized(11, QFont::Normal));
}

// The document's text and formats, fragment by fragment.
std::vector<std::pair<QString, QTextCharFormat>> fragments(const QTextDocument& document) {
    // A fragment is a stretch of one block in one character format, so the list shows where
    // formats change as well as what they are. An empty block adds nothing to it.
    std::vector<std::pair<QString, QTextCharFormat>> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            out.emplace_back(it.fragment().text(), it.fragment().charFormat());
    }
    return out;
}

// The styles of their own are five for bold to code, five text colours, four highlights and three
// sizes: 5 + 5 + 4 + 3 = 17. The whole trip runs in both appearances, since a named colour is
// drawn with a different brush in each.
TEST(RichTextDocumentTest, EveryAttributeOfTheFormattingBarSurvivesTheBlob) {
    for (const Appearance appearance : {Appearance::Light, Appearance::Dark}) {
        QTextDocument original;
        buildEveryAttribute(original, appearance);
        const RichText read = RichTextDocument::read(original);
        ASSERT_TRUE(read.isWellFormed()) << testing::PrintToString(read);
        // Seventeen styles of their own, and the fallback shared by "default", "body" and the rest.
        EXPECT_EQ(read.styles.size(), 18u);

        // The blob holds the formatting and is decoded together with the text it belongs to, so
        // both are passed on below.
        const auto blob = NoteFormatting::encode(read);
        ASSERT_TRUE(blob);
        QTextDocument restored;
        RichTextDocument::fill(restored, NoteFormatting::decode(blob, read.text), appearance);

        EXPECT_EQ(RichTextDocument::read(restored), read);
        // Equal values are not enough: comparing the raw formats also catches a property or brush
        // that differs in the document but does not show in what read() returns.
        const auto before = fragments(original);
        const auto after = fragments(restored);
        // The loop indexes both lists by the first one's size, so a difference in length has to
        // stop the test here.
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i].first, after[i].first);
            EXPECT_TRUE(before[i].second == after[i].second) << before[i].first.toStdString();
        }
    }
}

TEST(RichTextDocumentTest, KeepsTheExactText) {
    // A no-break space and a line separator stay; blocks read as line feeds.
    const std::string text = "a\u00a0b\u2028c\n\nd\t😀 e\u0301";
    QTextDocument document;
    RichTextDocument::fill(document, RichText::plain(text), Appearance::Light);
    // Two line feeds make three blocks, the middle one empty; the line separator stays inside the
    // first block.
    EXPECT_EQ(document.blockCount(), 3);
    EXPECT_EQ(RichTextDocument::read(document).text, text);
    // toPlainText() turns the no-break space into a space and the line separator into a line feed.
    EXPECT_NE(document.toPlainText().toStdString(), text); // what the plain-text export would have changed

    // Carriage returns and paragraph separators are block separators in a document.
    for (const char* breaks : {"a\r\nb", "a\rb", "a\u2029b"}) {
        RichTextDocument::fill(document, RichText::plain(breaks), Appearance::Light);
        EXPECT_EQ(RichTextDocument::read(document).text, "a\nb") << breaks;
    }

    // An empty document still has one block, yet it reads as no text, no styles and no runs.
    RichTextDocument::fill(document, RichText::plain(""), Appearance::Light);
    EXPECT_EQ(RichTextDocument::read(document), (RichText{"", {}, {}}));
}

TEST(RichTextDocumentTest, LineBreaksKeepTheStyleOfTheirRun) {
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    // The runs cover "ab" with its line feed in bold, "cd" with its line feed in the fallback, and
    // "ef" in bold: 3 + 3 + 2 units. A line feed becomes a block break in the document, so its
    // style has to be kept there to come back in the right run.
    const RichText value{"ab\ncd\nef", {TextStyle::fallback(), bold}, {{3, 1}, {3, 0}, {2, 1}}};
    QTextDocument document;
    RichTextDocument::fill(document, value, Appearance::Light);
    EXPECT_EQ(RichTextDocument::read(document), value.normalized());
}

TEST(RichTextDocumentTest, FontsAndSizes) {
    TextStyle code;
    code.font = FontRole::monospaced;
    code.pointSize = 12.5;
    const QTextCharFormat format = RichTextDocument::charFormat(code, Appearance::Light);
    EXPECT_EQ(format.fontFamilies().toStringList().value(0),
              QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    EXPECT_TRUE(format.fontFixedPitch());
    EXPECT_EQ(RichTextDocument::style(format), code);
    // A note's sizes are the panel's own: 13 points draw 13 logical pixels high, as the kit's text.
    EXPECT_EQ(
        QFontInfo(RichTextDocument::charFormat(TextStyle::fallback(), Appearance::Light).font()).pixelSize(),
        13);
    TextStyle title = TextStyle::fallback();
    title.pointSize = 20;
    EXPECT_EQ(QFontInfo(RichTextDocument::charFormat(title, Appearance::Light).font()).pixelSize(), 20);

    // Formats of pasted text, without our own properties.
    QTextCharFormat pasted;
    // Neither size nor weight is set here, so the 13 and 400 expected below are defaults. The
    // colour channels are 51, 102 and 153 of 255, that is 0.2, 0.4 and 0.6, compared with a
    // tolerance for rounding, and the colour has no name.
    pasted.setFontFamilies(QStringList{"DejaVu Serif"});
    pasted.setForeground(QColor(51, 102, 153));
    const TextStyle read = RichTextDocument::style(pasted);
    EXPECT_EQ(read.font, FontRole::family);
    EXPECT_EQ(read.family, "DejaVu Serif");
    EXPECT_EQ(read.pointSize, 13);
    EXPECT_EQ(read.weight, 400);
    ASSERT_TRUE(read.foreground);
    EXPECT_FALSE(read.foreground->name);
    EXPECT_NEAR(read.foreground->red, 0.2, 1e-6);
    EXPECT_NEAR(read.foreground->green, 0.4, 1e-6);
    EXPECT_NEAR(read.foreground->blue, 0.6, 1e-6);
    EXPECT_EQ(read.foreground->alpha, 1);
    EXPECT_FALSE(read.background);

    // Values out of range are brought into range instead of making the style invalid: size and
    // weight are cut to their maximum, and a family name of 300 characters gives way to the system
    // font.
    QTextCharFormat odd;
    odd.setFontPointSize(5000);
    odd.setFontWeight(5000);
    odd.setFontFamilies(QStringList{QString(300, u'x')});
    const TextStyle clamped = RichTextDocument::style(odd);
    EXPECT_EQ(clamped.pointSize, TextStyle::kLargestShownPointSize);
    EXPECT_EQ(clamped.weight, 1000);
    EXPECT_EQ(clamped.font, FontRole::system);
    EXPECT_TRUE(clamped.isValid());
}

// A size from outside (a pasted page, a stored or hand-edited blob) is shown within the sizes the
// formatting bar sets, from Small to Title: a note in a 1000-point style would be laid out a
// character a line. A stored size still reads back as it was stored.
TEST(RichTextDocumentTest, SizesFromOutsideAreShownWithinTheBarsRange) {
    const struct {
        double stored;
        double shown;
    } cases[] = {{1, 11}, {8, 11}, {11, 11}, {12.5, 12.5}, {13, 13}, {20, 20}, {32, 20}, {1000, 20}};
    for (const auto& c : cases) {
        TextStyle style = TextStyle::fallback();
        style.pointSize = c.stored;
        TextStyle shown = style;
        shown.pointSize = c.shown;
        // Compares two formats rather than a format and a number, so the check does not depend on
        // how charFormat turns a note's size into the font's point size.
        EXPECT_EQ(RichTextDocument::charFormat(style, Appearance::Light).fontPointSize(),
                  RichTextDocument::charFormat(shown, Appearance::Light).fontPointSize())
            << c.stored;
        // The drawn size alone could not give 1000 back, since it equals that of 20; the format
        // has to carry the stored size beside it.
        QTextDocument document;
        RichTextDocument::fill(document, {"text", {style}, {{4, 0}}}, Appearance::Light);
        EXPECT_EQ(RichTextDocument::read(document).styles.at(0).pointSize, c.stored);
    }
}

// Qt's layout of a document taller than some eight million pixels never ends: a text of more
// lines than a note lays out at its own heights gets lines of one fixed height, within the
// tallest layout, and a text of no more keeps its own.
TEST(RichTextDocumentTest, ATextOfTooManyLinesStaysWithinTheTallestLayout) {
    // The largest size the bar sets makes the tallest lines, the hardest case for the height
    // limit.
    TextStyle title = TextStyle::fallback();
    title.pointSize = 20;
    for (const std::size_t lines : {RichTextDocument::kMostLines, RichTextDocument::kMostLines + 1}) {
        // One line feed fewer than lines, because the text after the last break counts as a line
        // too. The two counts tried lie on either side of the limit.
        const std::string text(lines - 1, '\n');
        ASSERT_EQ(RichTextDocument::lineCount(text), lines);
        QTextDocument document;
        RichTextDocument::fill(document, {text, {title}, {{static_cast<std::uint32_t>(text.size()), 0}}},
                               Appearance::Light);
        const bool fixed = lines > RichTextDocument::kMostLines;
        for (const QTextBlock& block : {document.begin(), document.lastBlock()})
            EXPECT_EQ(block.blockFormat().lineHeightType() == QTextBlockFormat::FixedHeight, fixed) << lines;
        if (fixed) {
            EXPECT_LE(document.documentLayout()->documentSize().height(),
                      RichTextDocument::kTallestLayout + 100);
        }
        EXPECT_EQ(RichTextDocument::read(document).text, text) << "every line is kept";
    }
    // Line feeds, lone carriage returns and the two Unicode separators each break a line.
    EXPECT_EQ(RichTextDocument::lineCount("a\r\nb\rc\u2028d\u2029e"), 5u);
    // The count is the breaks plus one, so an empty text is one line, as an empty document is one
    // block.
    EXPECT_EQ(RichTextDocument::lineCount(""), 1u);
}

TEST(RichTextDocumentTest, AValueWithShortRunsLosesNoText) {
    QTextDocument document;
    // The runs cover three of the six units, and the second names style 9 in a table of one style.
    // What is promised for such a value is its text, so the styles are not checked.
    RichTextDocument::fill(document, {"abcdef", {TextStyle::fallback()}, {{2, 0}, {1, 9}}},
                           Appearance::Light);
    EXPECT_EQ(RichTextDocument::read(document).text, "abcdef");
}

// QTextDocument marks the edges of frames with U+FDD0 and U+FDD1 internally, so these characters
// cannot simply be inserted as text.
TEST(RichTextDocumentTest, CharactersADocumentTreatsAsStructureSurvive) {
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    const struct {
        RichText value;
        std::string read;
    } cases[] = {
        // A leading byte order mark is text, so the runs after it keep their characters.
        {{"\uFEFFab", {TextStyle::fallback(), bold}, {{2, 0}, {1, 1}}}, "\uFEFFab"},
        // Frame edges a user typed or stored come back as themselves, in their runs' styles.
        {{"a\uFDD0b\uFDD1c", {TextStyle::fallback(), bold}, {{2, 0}, {3, 1}}}, "a\uFDD0b\uFDD1c"},
        {{"\uFDD0\uFDD0\uFFFD", {TextStyle::fallback()}, {{3, 0}}}, "\uFDD0\uFDD0\uFFFD"},
        // A CR and an LF in separate runs are still one line break.
        {{"a\r\nb", {TextStyle::fallback(), bold}, {{2, 0}, {2, 1}}}, "a\nb"},
        {{"a\r\rb", {TextStyle::fallback(), bold}, {{2, 0}, {2, 1}}}, "a\n\nb"},
    };
    for (const auto& c : cases) {
        // Checks the table entry itself, so that runs miscounted here are not taken for a failure
        // of fill() or read().
        ASSERT_TRUE(c.value.isWellFormed()) << c.value.text;
        QTextDocument document;
        RichTextDocument::fill(document, c.value, Appearance::Light);
        const RichText read = RichTextDocument::read(document);
        EXPECT_EQ(read.text, c.read) << c.value.text;
        EXPECT_TRUE(read.isWellFormed());
        // Where carriage returns became line feeds the text differs from the stored one, and
        // "a\r\nb" even shrinks from four units to three, so the original runs are no longer the
        // expected ones.
        if (read.text == c.value.text) {
            EXPECT_EQ(read, c.value.normalized());
        }
    }
}

TEST(RichTextDocumentTest, FillingIsNotAnEditToUndo) {
    QTextDocument document;
    RichTextDocument::fill(document, RichText::plain("first project"), Appearance::Light);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(" edited");
    // Without a step to undo at this point, finding none after the second fill would prove
    // nothing.
    ASSERT_TRUE(document.isUndoAvailable());
    RichTextDocument::fill(document, RichText::plain("second project"), Appearance::Light);
    EXPECT_FALSE(document.isUndoAvailable());
    document.undo();
    EXPECT_EQ(RichTextDocument::read(document).text, "second project");
    // Filling must leave undo switched on, or the user's next edits could not be taken back.
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

TEST(RichTextDocumentTest, PlainTextOfARangeRestoresStandIns) {
    QTextDocument document;
    RichTextDocument::fill(document, RichText::plain("ab\uFDD0\ncd\nef"), Appearance::Light);
    // Positions count from 0 and the end is excluded: 1 is "b", 2 the frame character, 3 the first
    // break and 6 the second, so the range ends just before "e".
    EXPECT_EQ(RichTextDocument::plainText(document, 1, 7).toStdString(), "b\uFDD0\ncd\n");
    // characterCount() includes the final block separator that a document always has, 10 for these
    // nine characters, hence the minus 1.
    EXPECT_EQ(RichTextDocument::plainText(document, 0, document.characterCount() - 1).toStdString(),
              "ab\uFDD0\ncd\nef");
}

} // namespace
} // namespace quillbrook
