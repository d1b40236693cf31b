/*
 * A label that wraps the text found for its key and keeps its spacing in its own margins.
 */
#include "gui/design/Footnote.h"

#include "app/design/Palette.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

namespace quillbrook {

Footnote::Footnote(const QString& text, QWidget* parent)
    : ThemedLabel(ViewText::localized(text), ViewFonts::system(10), Palette::secondary(), 1.0, parent) {
    setWordWrap(true);
    setContentsMargins(0, 8, 0, 4);
}

} // namespace quillbrook
