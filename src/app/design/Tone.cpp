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
    return Palette::secondary();
}

} // namespace quillbrook
