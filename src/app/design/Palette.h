#pragma once

#include "app/design/AccentChoice.h"
#include "app/design/ColorPair.h"

namespace quillbrook {

// The named colours every page draws with, and the current accent. The accent is written only by
// the application model, on the GUI thread.
class Palette {
public:
    Palette() = delete;

    static const ColorPair& background();
    static const ColorPair& sidebar();
    static const ColorPair& card();
    static const ColorPair& field();
    static const ColorPair& primary();
    static const ColorPair& secondary();
    static const ColorPair& stroke();
    static const ColorPair& success();
    static const ColorPair& warning();
    static const ColorPair& failure();
    // White at 0.92 opacity in both appearances, for views drawn on the notch.
    static const ColorPair& onNotch();
    // White at 0.35 opacity, for marks on the notch that show nothing is going on.
    static const ColorPair& onNotchFaint();
    // The tiles of settings rows that have no tone of their own: a slate grey and a blue.
    static const ColorPair& tileNeutral();
    static const ColorPair& tileInformation();

    static AccentChoice accentChoice() { return s_accentChoice; }
    static void setAccentChoice(AccentChoice choice) { s_accentChoice = choice; }
    static ColorPair accent() { return Accent::color(s_accentChoice); }

private:
    static inline AccentChoice s_accentChoice = AccentChoice::mint;
};

} // namespace quillbrook
