/*
 * Turns a note's colour into the one to paint: a named colour is looked up as a light and dark
 * pair and resolved for the appearance, any other is built from its own components.
 */
#include "gui/notes/NoteColors.h"

#include "app/design/Palette.h"

namespace quillbrook::NoteColors {
namespace note_colors_detail {

// Takes the light values first but fills the pair dark first: red's 255, 59, 48 is the light
// colour and goes second.
ColorPair rgb(int lightR, int lightG, int lightB, int darkR, int darkG, int darkB) {
    return {QColor(darkR, darkG, darkB), QColor(lightR, lightG, lightB)};
}

} // namespace note_colors_detail

const ColorPair& pair(NamedColor color) {
    using namespace note_colors_detail;
    // Static because `pair` returns references, which must stay valid after the call.
    static const ColorPair red = rgb(255, 59, 48, 255, 69, 58);
    static const ColorPair orange = rgb(255, 149, 0, 255, 159, 10);
    static const ColorPair green = rgb(52, 199, 89, 48, 209, 88);
    static const ColorPair blue = rgb(0, 122, 255, 10, 132, 255);
    static const ColorPair purple = rgb(175, 82, 222, 191, 90, 242);
    static const ColorPair yellow = rgb(255, 204, 0, 255, 214, 10);
    static const ColorPair pink = rgb(255, 45, 85, 255, 55, 95);
    switch (color) {
    case NamedColor::label:
        return Palette::primary();
    case NamedColor::red:
        return red;
    case NamedColor::orange:
        return orange;
    case NamedColor::green:
        return green;
    case NamedColor::blue:
        return blue;
    case NamedColor::purple:
        return purple;
    case NamedColor::yellow:
        return yellow;
    case NamedColor::pink:
        return pink;
    }
    // Reached only by a value outside the enumerators.
    return Palette::primary();
}

QColor resolve(const TextColor& color, Appearance appearance) {
    if (color.name) {
        QColor resolved = pair(*color.name).resolve(appearance);
        // The opacity belongs to the use, not the pair: a highlight at 0.35 shares its pair with
        // opaque text.
        resolved.setAlphaF(static_cast<float>(color.alpha));
        return resolved;
    }
    // Without a name there is no pair, so `appearance` has no effect.
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.alpha));
}

} // namespace quillbrook::NoteColors
