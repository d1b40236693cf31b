#include "gui/design/AdaptiveStack.h"

#include "app/design/Metrics.h"

#include <QBoxLayout>

#include <cmath>

namespace quillbrook {

AdaptiveStack::AdaptiveStack(double spacing, QWidget* parent)
    : AdaptiveStack(spacing, Qt::AlignVCenter, parent) {}

AdaptiveStack::AdaptiveStack(double spacing, Qt::Alignment rowAlignment, QWidget* parent)
    : QWidget(parent), m_vertical(Metrics::isCompact()), m_rowAlignment(rowAlignment),
      m_layout(new QBoxLayout(m_vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(static_cast<int>(std::lround(spacing)));
    // Children pack at the leading (or top) edge; the room left over stays after them.
    m_layout->addStretch(0);
}

void AdaptiveStack::insert(QWidget* widget, int stretch, Qt::Alignment alignment) {
    m_layout->insertWidget(m_layout->count() - 1, widget, stretch, alignment);
}

void AdaptiveStack::setVertical(bool vertical) {
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    m_layout->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void AdaptiveStack::addWidget(QWidget* widget) {
    // In a column every child starts at the leading edge; one that can grow takes the width, so
    // wrapped text gets its height for the full width.
    if (m_vertical)
        insert(widget, 0, {});
    else
        insert(widget, 0, m_rowAlignment);
}

} // namespace quillbrook
