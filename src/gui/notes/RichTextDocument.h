#pragma once

#include "app/design/ColorPair.h"
#include "core/notes/RichText.h"

#include <QTextCharFormat>

class QTextDocument;

namespace quillbrook {

// Moves rich text between the core's value and Qt's text document, the model of the note editor.
//
// Blocks of the document are the lines of the text: block separators read as line feeds, and a
// line feed, a carriage return (alone or before a line feed) or U+2029 written into a document
// becomes a block separator, so those read back as one line feed. Every other character, a
// no-break space and U+2028 included, is kept as it is. Named colours stay named: the document
// keeps each one's name and opacity beside the colour it draws for the current appearance, so
// they can be drawn again for the other appearance and are stored as names.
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
    };

    // Replaces the document's whole content with the text and its styles.
    static void fill(QTextDocument& document, const RichText& text, Appearance appearance);

    // The document's text and styles, in the normalised shape.
    static RichText read(const QTextDocument& document);

    // Draws the named colours of the document again for another appearance.
    static void applyAppearance(QTextDocument& document, Appearance appearance);

    // One style as a character format, and back. Attributes a style cannot hold are left out when
    // reading: a size or weight out of range is clamped, an unnamed font without a family reads
    // as the system font.
    static QTextCharFormat charFormat(const TextStyle& style, Appearance appearance);
    static TextStyle style(const QTextCharFormat& format);
};

} // namespace quillbrook
