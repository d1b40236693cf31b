#pragma once

#include <QColor>

namespace quillbrook {

// The appearance a view is drawn in. `Other` stands for anything that matches neither.
enum class Appearance { Dark, Light, Other };

// One colour for the dark and one for the light appearance (sRGB, components 0…1).
struct ColorPair {
    QColor dark;
    QColor light;

    // The dark value in the dark appearance, the light value in every other one.
    QColor resolve(Appearance appearance) const { return appearance == Appearance::Dark ? dark : light; }

    // Builds a pair from sRGB triples; `darkAlpha` replaces `alpha` in the dark appearance when given.
    static ColorPair adaptive(double lightR, double lightG, double lightB, double darkR, double darkG,
                              double darkB, double alpha = 1.0, double darkAlpha = -1.0) {
        return {QColor::fromRgbF(static_cast<float>(darkR), static_cast<float>(darkG),
                                 static_cast<float>(darkB),
                                 static_cast<float>(darkAlpha >= 0 ? darkAlpha : alpha)),
                QColor::fromRgbF(static_cast<float>(lightR), static_cast<float>(lightG),
                                 static_cast<float>(lightB), static_cast<float>(alpha))};
    }

    bool operator==(const ColorPair&) const = default;

    // The same colour in both appearances.
    static ColorPair fixed(const QColor& color) { return {color, color}; }
};

} // namespace quillbrook
