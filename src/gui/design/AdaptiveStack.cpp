#include "gui/design/AdaptiveStack.h"

#include "app/design/Metrics.h"

#include <QBoxLayout>

#include <cmath>

namespace quillbrook {

AdaptiveStack::AdaptiveStack(double spacing, QWidget* parent) : AdaptiveStack(spacing, Qt::AlignVCenter, parent) {}

AdaptiveStack::AdaptiveStack(double spacing, Qt::Alignment rowAlignment, QWidget* parent)
    : QWidget(parent), m_vertical(Metrics::isCompact()), m_rowAlignment(rowAlignment),
      m_layout(new QBoxLayout(m_vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(static_cast<int>(std::lround(spacing)));
}

void AdaptiveStack::addWidget(QWidget* widget) {
    m_layout->addWidget(widget, 0, m_vertical ? Qt::AlignLeft : m_rowAlignment);
}

} // namespace quillbrook
