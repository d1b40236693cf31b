/*
 * Provides the shared background and content layout for tiles; a derived tile passes its fill
 * opacity and adds its widgets to contentLayout().
 */
#include "gui/pages/integrations/blocks/TileSurface.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillbrook {

TileSurface::TileSurface(double fillOpacity, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_fillOpacity(fillOpacity) {
    const int inset = static_cast<int>(Metrics::scaled(10));
    m_layout->setContentsMargins(inset, inset, inset, inset);
    m_layout->setSpacing(static_cast<int>(Metrics::scaled(4)));
    // In a tile stretched taller than its content, the spare height goes below.
    m_layout->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TileSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    // The fill comes before the outline, which would otherwise lose its inner half under it.
    painter.fillPath(shape, ViewColors::resolve(this, Palette::field(), m_fillOpacity));
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
    painter.drawPath(shape);
}

} // namespace quillbrook
