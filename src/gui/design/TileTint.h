#pragma once

#include "app/design/ColorPair.h"

#include <QColor>

class QWidget;

namespace quillbrook {

// The fill of a row's tile: a fixed colour, a pair of the palette, or the accent. It is resolved
// each time the tile is drawn, so a tile follows the appearance and the accent chosen after the
// row was built.
class TileTint {
public:
    // A colour that is the same in both appearances (a tile's own sRGB tint).
    TileTint(const QColor& color) : m_pair(ColorPair::fixed(color)) {}
    // A palette pair, drawn in the appearance of the tile's window.
    TileTint(const ColorPair& pair) : m_pair(pair) {}
    // The accent of the moment it is drawn.
    static TileTint accent();

    QColor resolve(const QWidget* widget) const;

    bool operator==(const TileTint&) const = default;

private:
    ColorPair m_pair;
    bool m_accent = false;
};

} // namespace quillbrook
