#pragma once

#include "app/design/ColorPair.h"

namespace quillbrook {

// How a page marks a value: neutral, accented, good, worrying or failed.
enum class Tone { neutral, accent, success, warning, failure };

// The tone's colour in the shared views.
ColorPair toneColor(Tone tone);

} // namespace quillbrook
