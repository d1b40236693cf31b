/*
 * Each colour is built on its getter's first call as a function-local static, and later calls
 * return a reference to that same pair, so callers may keep the reference. Page colours go through
 * ColorPair::adaptive and differ between the appearances; the notch and tile colours go through
 * ColorPair::fixed and do not. Choosing a half is left to resolve() or to code that takes one
 * directly, as notchToneColor() does.
 */
#include "app/design/Palette.h"

namespace quillbrook {

// Arguments: light red, green, blue, then dark red, green, blue.
const ColorPair& Palette::background() {
    static const ColorPair pair = ColorPair::adaptive(0.935, 0.942, 0.955, 0.03, 0.036, 0.044);
    return pair;
}

const ColorPair& Palette::sidebar() {
    static const ColorPair pair = ColorPair::adaptive(0.905, 0.915, 0.932, 0.02, 0.025, 0.031);
    return pair;
}

const ColorPair& Palette::card() {
    static const ColorPair pair = ColorPair::adaptive(1, 1, 1, 0.135, 0.15, 0.165);
    return pair;
}

const ColorPair& Palette::field() {
    static const ColorPair pair = ColorPair::adaptive(0.94, 0.95, 0.96, 0.03, 0.04, 0.05);
    return pair;
}

const ColorPair& Palette::primary() {
    static const ColorPair pair = ColorPair::adaptive(0.09, 0.11, 0.14, 0.96, 0.97, 0.98);
    return pair;
}

const ColorPair& Palette::secondary() {
    static const ColorPair pair = ColorPair::adaptive(0.34, 0.38, 0.43, 0.62, 0.68, 0.70);
    return pair;
}

const ColorPair& Palette::stroke() {
    // The last two numbers are opacities, light then dark: black at 0.10 or white at 0.14. Without
    // the eighth argument the dark stroke would take 0.10 as well.
    static const ColorPair pair = ColorPair::adaptive(0, 0, 0, 1, 1, 1, 0.10, 0.14);
    return pair;
}

const ColorPair& Palette::success() {
    static const ColorPair pair = ColorPair::adaptive(0.05, 0.52, 0.28, 0.45, 0.88, 0.60);
    return pair;
}

// Warning and failure text stays at 4.5:1 or more on every surface it is drawn on, buttons
// included, in both appearances.
const ColorPair& Palette::warning() {
    static const ColorPair pair = ColorPair::adaptive(0.60, 0.33, 0, 1, 0.70, 0.30);
    return pair;
}

const ColorPair& Palette::failure() {
    static const ColorPair pair = ColorPair::adaptive(0.76, 0.13, 0.13, 1, 0.50, 0.47);
    return pair;
}

const ColorPair& Palette::onNotch() {
    static const ColorPair pair = ColorPair::fixed(QColor::fromRgbF(1, 1, 1, 0.92f));
    return pair;
}

const ColorPair& Palette::onNotchFaint() {
    static const ColorPair pair = ColorPair::fixed(QColor::fromRgbF(1, 1, 1, 0.35f));
    return pair;
}

const ColorPair& Palette::tileNeutral() {
    // No fourth argument, so the tile is opaque.
    static const ColorPair pair = ColorPair::fixed(QColor::fromRgbF(0.5f, 0.55f, 0.62f));
    return pair;
}

const ColorPair& Palette::tileInformation() {
    static const ColorPair pair = ColorPair::fixed(QColor::fromRgbF(0.25f, 0.55f, 0.95f));
    return pair;
}

} // namespace quillbrook
