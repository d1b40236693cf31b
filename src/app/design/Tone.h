#pragma once

#include "app/design/ColorPair.h"

namespace quillbrook {

// How a page marks a value: neutral, accented, good, worrying or failed.
enum class Tone { neutral, accent, success, warning, failure };

// The tone's colour in the shared views.
ColorPair toneColor(Tone tone);
// The tone's colour on the black notch, whatever the appearance: the dark appearance's colour at
// full opacity, the notch's accent, and the notch's white for neutral.
QColor notchToneColor(Tone tone);

} // namespace quillbrook
