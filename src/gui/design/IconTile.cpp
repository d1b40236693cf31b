/*
 * Configures a MarkTile once, at construction: the tint as fill, the symbol in white.
 */
#include "gui/design/IconTile.h"

namespace quillbrook {

IconTile::IconTile(std::string icon, const QColor& tint, QWidget* parent) : MarkTile(20, 5, parent) {
    setFill(ColorPair::fixed(tint));
    setSymbol(std::move(icon), 10, true);
    setMarkColor(ColorPair::fixed(Qt::white));
}

} // namespace quillbrook
