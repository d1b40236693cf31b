/*
 * Maps a tone to a palette colour, as a pair for the shared views or as one colour for the notch.
 * The accent is looked up on every call, so a new choice shows at the next one.
 */
#include "app/design/Tone.h"

#include "app/design/Palette.h"

namespace quillbrook {

ColorPair toneColor(Tone tone) {
    switch (tone) {
    case Tone::neutral:
        return Palette::secondary();
    case Tone::accent:
        return Palette::accent();
    case Tone::success:
        return Palette::success();
    case Tone::warning:
        return Palette::warning();
    case Tone::failure:
        return Palette::failure();
    }
    // Only a value outside the enumeration gets here.
    return Palette::secondary();
}

QColor notchToneColor(Tone tone) {
    switch (tone) {
    case Tone::neutral:
        return Palette::onNotch().dark;
    case Tone::accent:
        return Accent::onNotch(Palette::accentChoice());
    case Tone::success:
    case Tone::warning:
    case Tone::failure: {
        QColor color = toneColor(tone).dark;
        color.setAlphaF(1.0f);
        return color;
    }
    }
    return Palette::onNotch().dark;
}

} // namespace quillbrook
