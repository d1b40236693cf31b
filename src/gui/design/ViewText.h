#pragma once

#include "core/text/TextKey.h"

#include <QString>

namespace quillbrook {

// How the kit turns texts into what it shows. Keys go through the text tables; everything else,
// and every tooltip, is plain text that is never read as markup.
class ViewText {
public:
    ViewText() = delete;

    // The text for an English key in the current language; the key itself when no table has it.
    static QString localized(const QString& key);
    // `key` looked up when `localize` is true, else shown as given.
    static QString shown(const QString& text, bool localize) { return localize ? localized(text) : text; }
    // A fixed text in the current language, its placeholders filled.
    static QString of(const TextKey& text);
    // A fixed text translated, or outside text exactly as given.
    static QString of(const ShownText& text);
    // A tooltip that shows `text` verbatim: plain text, a long line broken between words (screen
    // readers read it as the widget's description); only text Qt could take for markup is escaped
    // and wrapped in markup, so Qt never guesses it is markup.
    static QString plainToolTip(const QString& text);
    // `text` on one line: every line break (line feed, U+2028, U+2029 and the others of
    // `isLineBreakScalar`; a CR LF pair as one) becomes a space. One-line titles show this.
    static QString oneLine(const QString& text);
    static bool hasLineBreak(const QString& text);
};

} // namespace quillbrook
