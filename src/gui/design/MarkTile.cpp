/*
 * Stores what a tile shows and turns it into pixels only in the paint handler. The setters just
 * keep a value and schedule a repaint, so several calls in a row end in one paint.
 */
#include "gui/design/MarkTile.h"

#include "app/design/Metrics.h"
#include "gui/design/BrandIcon.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"

#include <QPainter>
#include <QPainterPath>

namespace quillbrook {

MarkTile::MarkTile(int side, double radius, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_fill(ColorPair::fixed(Qt::transparent)),
      m_markColor(ColorPair::fixed(Qt::white)) {
    setFixedSize(side, side);
    // Mouse events pass to the widget beneath, so a tile laid over a button does not swallow its
    // clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QString());
}

void MarkTile::setSymbol(std::string name, double nominal, bool /*semibold*/) {
    // The icon font has a single weight; the weight named by a caller cannot change the glyph.
    m_symbol = std::move(name);
    // Worked out here, not at paint time: a later change in what `Metrics` returns reaches the
    // tile only through another call.
    m_symbolPixels = Metrics::fontSize(nominal);
    update();
}

QColor MarkTile::fillColor() const {
    return m_fill.resolve(this);
}
QColor MarkTile::markColor() const {
    return ViewColors::resolve(this, m_markColor);
}

void MarkTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(ViewColors::kDisabledOpacity);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(tile, fillColor());
    if (m_brand) {
        // Half the mark's size back from the centre: a 26 wide tile with a 13 mark spans 6.5 to
        // 19.5.
        const QRectF square(QRectF(rect()).center() - QPointF(m_brandSize / 2, m_brandSize / 2),
                            QSizeF(m_brandSize, m_brandSize));
        BrandIcon::paint(painter, square, *m_brand, true, this, markColor());
    } else if (!m_symbol.empty()) {
        Symbols::paint(painter, QRectF(rect()), m_symbol, m_symbolPixels, markColor());
    }
}

} // namespace quillbrook
