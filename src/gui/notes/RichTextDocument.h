#pragma once

#include "app/design/ColorPair.h"
#include "core/notes/RichText.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QTextDocument;

namespace quillbrook {

// Moves rich text between the core's value and Qt's text document, the model of the note editor.
//
// Blocks of the document are the lines of the text: block separators read as line feeds, and a
// line feed, a carriage return (alone or before a line feed, also when the two stand in separate
// runs) or U+2029 written into a document becomes a block separator, so those read back as one
// line feed. Every other character, a no-break space, U+2028 and a leading U+FEFF included, is
// kept as it is. U+FDD0 and U+FDD1, which a document takes for the edges of a frame, are held
// as U+FFFD marked with the character they stand for and read back as that character. Named colours stay
// named: the document keeps each one's name and opacity beside the colour it draws for the current
// appearance, so they can be drawn again for the other appearance and are stored as names.
class RichTextDocument {
public:
    RichTextDocument() = delete;

    // Character-format properties of our own that keep what Qt's formats cannot say.
    enum Property {
        fontRoleProperty = QTextFormat::UserProperty + 1,        // int: FontRole
        foregroundNameProperty = QTextFormat::UserProperty + 2,  // QString: NamedColor raw value
        foregroundAlphaProperty = QTextFormat::UserProperty + 3, // double
        backgroundNameProperty = QTextFormat::UserProperty + 4,
        backgroundAlphaProperty = QTextFormat::UserProperty + 5,
        standInProperty = QTextFormat::UserProperty + 6,    // int: the character a stand-in stands for
        storedSizeProperty = QTextFormat::UserProperty + 7, // double: the style's size, drawn clamped
    };

    // Replaces the document's whole content with the text and its styles. The replacement is not
    // an edit: the undo history is cleared, so nothing of the former content can be undone into
    // the new one. A text of more than kMostLines lines gets lines of a fixed height (fitLineHeight).
    static void fill(QTextDocument& document, const RichText& text, Appearance appearance);

    // Qt's layout of a document taller than some eight million pixels never ends, which a note of
    // a few hundred thousand short lines would be at its own line heights. Up to kMostLines lines
    // (with what long paragraphs wrap into) a note at the largest size stays well below that; the
    // lines of a longer one get the one fixed height that keeps the note kTallestLayout pixels
    // tall, every character still shown.
    static constexpr std::size_t kMostLines = 200'000;
    static constexpr double kTallestLayout = 4'000'000;
    // The lines of a text as a document lays them out: one more than its line breaks (a line feed,
    // a carriage return alone or before a line feed, U+2028, U+2029).
    static std::size_t lineCount(std::string_view text);
    // The lines of a document.
    static std::size_t lineCount(const QTextDocument& document);
    // Gives the document's lines the fixed height of a note of `lines` lines when it has more than
    // kMostLines, and their own height (after a fixed one) when it has no more.
    static void fitLineHeight(QTextDocument& document, std::size_t lines);
    // The block format of those lines: the fixed height of a note of `lines` lines.
    static QTextBlockFormat fixedLineHeight(std::size_t lines);

    // Inserts text at the cursor as fill does: U+FDD0 and U+FDD1 as marked stand-ins, every other
    // character as QTextCursor::insertText writes it. `pendingCarriageReturn` carries a carriage
    // return that ended the previous piece, so a line feed that starts this one joins it.
    static void insertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format,
                           bool* pendingCarriageReturn = nullptr);

    // Inserts plain text with every character kept, for an editor whose text is read back exactly:
    // only a line feed starts a block; a carriage return, U+2029, U+FDD0 and U+FDD1 are held as
    // marked stand-ins (shown as U+240D, a line break within the block and U+FFFD), which
    // plainText reads back as themselves.
    static void insertExactText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);

    // UTF-8 text as a QString with every character kept, a leading byte order mark included
    // (QString::fromUtf8 drops one).
    static QString fromUtf8(std::string_view text);

    // The document's characters in [start, end) as the text reads them: block separators as line
    // feeds, stand-ins as the characters they stand for.
    static QString plainText(const QTextDocument& document, int start, int end);

    // The document's text and styles, in the normalised shape.
    static RichText read(const QTextDocument& document);
    // The same for the document's characters in [start, end) alone (clamped to its text), at the
    // cost of those characters: the separator that ends a block in the range reads as a line feed
    // in that separator's format, as `read` reads it.
    static RichText read(const QTextDocument& document, int start, int end);
    // What `read` gives for a document `fill` has just filled with `text`, known without reading
    // it: the text in the normalised shape, when fill keeps every character as it is (no carriage
    // return or paragraph separator, which become block separators) and every style reads back as
    // itself in `appearance`; nothing otherwise.
    static std::optional<RichText> readAfterFill(const RichText& text, Appearance appearance);
    // How many characters `read` has taken from documents in this process, for tests and
    // benchmarks that tell a read of what changed from one of the whole text.
    static std::uint64_t charactersRead();

    // One style as a character format, and back. A size is drawn within the sizes of the
    // formatting bar (TextStyle::kSmallestShownPointSize to kLargestShownPointSize); the format
    // keeps the style's own size beside it (storedSizeProperty), which reads back as long as the
    // drawn size is still the one it draws, so text that no edit touched keeps its stored size. A
    // format without it (pasted text) reads its drawn size, within the bar's range.
    // Attributes a style cannot hold are left out when reading: a weight out of range is clamped,
    // an unnamed font without a family reads as the system font.
    static QTextCharFormat charFormat(const TextStyle& style, Appearance appearance);
    static TextStyle style(const QTextCharFormat& format);
};

} // namespace quillbrook
