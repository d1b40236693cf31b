/*
 * Paints a rounded, outlined surface behind a vertical layout and insets the layout by a scaled
 * padding. The padding is worked out once, at construction, while both colours are resolved again
 * at each paint.
 */
#include "gui/design/Card.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillbrook {

Card::Card(double padding, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)),
      m_padding(static_cast<int>(Metrics::scaled(padding))) {
    m_layout->setContentsMargins(m_padding, m_padding, m_padding, m_padding);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void Card::addWidget(QWidget* widget) {
    m_layout->addWidget(widget);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Pulling the path in by half a pixel keeps the whole 1-wide outline inside the widget, where
    // its outer half would otherwise be clipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, ViewColors::resolve(this, Palette::card()));
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
    painter.drawPath(shape);
}

} // namespace quillbrook
