#include "gui/design/RowDivider.h"

#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"

#include <QPainter>

namespace quillbrook {

RowDivider::RowDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A separator line of the appearance (the stroke colour) at half its opacity.
QColor RowDivider::lineColor() const {
    return ViewColors::resolve(this, Palette::stroke(), 0.5);
}

void RowDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), lineColor());
}

} // namespace quillbrook
