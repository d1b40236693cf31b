/*
 * Lays two widgets out in one box layout whose direction flips between a row and a column.
 * Construction and every resize decide which is wanted and hand it to setVertical, which changes
 * direction and alignments together and does nothing when they already stand. A nested SideBySide
 * as the second widget adds its own side-by-side width to the threshold at which the outer one
 * stacks.
 */
#include "gui/design/SideBySide.h"

#include "app/design/Metrics.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <algorithm>

namespace quillbrook {

SideBySide::SideBySide(QWidget* first, QWidget* second, bool stackedWhenCompact, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second), m_stackedWhenCompact(stackedWhenCompact),
      m_row(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kSpacing);
    m_row->addWidget(first, 1, Qt::AlignBottom);
    m_row->addWidget(second, qobject_cast<SideBySide*>(second) != nullptr ? 1 : 0, Qt::AlignBottom);
    setVertical(m_stackedWhenCompact && Metrics::isCompact());
}

void SideBySide::setBesideAlignment(Qt::Alignment alignment) {
    m_beside = alignment;
    // The direction stays the same here, so without this setVertical would return early and the
    // new alignment would never reach the layout.
    m_placed = false;
    setVertical(isStacked());
}

bool SideBySide::isStacked() const {
    return m_row->direction() == QBoxLayout::TopToBottom;
}

int SideBySide::besideWidth() const {
    const auto* inner = qobject_cast<const SideBySide*>(m_second);
    // The first at its preferred width (a field's whole label on one line), not squeezed to its
    // least one beside the second.
    return std::max(m_first->minimumSizeHint().width(), m_first->sizeHint().width()) + kSpacing +
           (inner != nullptr ? inner->besideWidth() : m_second->minimumSizeHint().width());
}

QSize SideBySide::minimumSizeHint() const {
    QSize hint = QWidget::minimumSizeHint();
    // The layout's own hint for a row would add both widths. Least widths of 120 and 80 give 120
    // here, not 208, so a host can shrink the widget far enough for it to stack.
    hint.setWidth(std::max(m_first->minimumSizeHint().width(), m_second->minimumSizeHint().width()));
    return hint;
}

void SideBySide::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setVertical((m_stackedWhenCompact && Metrics::isCompact()) || width() < besideWidth());
}

void SideBySide::setVertical(bool vertical) {
    const QBoxLayout::Direction direction = vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_placed && m_row->direction() == direction)
        return;
    m_placed = true;
    m_row->setDirection(direction);
    m_row->setAlignment(m_first, vertical ? Qt::Alignment() : m_beside);
    const bool nested = qobject_cast<SideBySide*>(m_second) != nullptr;
    m_row->setAlignment(m_second, vertical ? (nested ? Qt::Alignment() : Qt::AlignLeft) : m_beside);
    updateGeometry();
}

} // namespace quillbrook
