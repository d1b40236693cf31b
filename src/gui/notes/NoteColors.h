#pragma once

#include "app/design/ColorPair.h"
#include "core/notes/TextColor.h"

#include <QColor>

namespace quillbrook {

// The light and dark values of the named colours of notes. `label` is the design system's primary
// text colour; the others are the six text colours and four highlights of the formatting bar.
namespace NoteColors {

const ColorPair& pair(NamedColor color);

// The colour to draw in the given appearance: the named colour with its opacity replaced by the
// stored one, or the fixed sRGB colour.
QColor resolve(const TextColor& color, Appearance appearance);

} // namespace NoteColors
} // namespace quillbrook
