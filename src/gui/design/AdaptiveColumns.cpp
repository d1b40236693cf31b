/*
 * Sets columns in a row or a stack and checks the choice again whenever a column is added or the
 * widget is resized. Both paths ask fitsSideBySide and pass the opposite of its answer to arrange,
 * which turns the box and then resets each column's stretch and alignment. The compact setting is
 * read once, at construction, and while it is set nothing here turns the stack into a row.
 */
#include "gui/design/AdaptiveColumns.h"

#include "app/design/Metrics.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <algorithm>

namespace quillbrook {

AdaptiveColumns::AdaptiveColumns(QWidget* parent)
    : AdaptiveStack(Metrics::scaled(12), Qt::AlignTop, parent), m_compact(Metrics::isCompact()) {}

void AdaptiveColumns::addColumn(QWidget* column) {
    m_columns.push_back(column);
    if (isVertical())
        insert(column, 0, {});
    else
        insert(column, 1, Qt::AlignTop);
    if (!m_compact && width() > 0)
        arrange(!fitsSideBySide(width()));
}

bool AdaptiveColumns::fitsSideBySide(int width) const {
    if (m_compact)
        return false;
    const int narrowest = static_cast<int>(Metrics::scaled(kNarrowestColumn));
    int needed = 0;
    int shown = 0;
    for (const QWidget* column : m_columns) {
        if (column->isHidden())
            continue;
        needed += std::max(column->minimumSizeHint().width(), narrowest);
        ++shown;
    }
    // Minimums of 300 and 400 with a floor of 320 and a spacing of 12 need 320 + 400 + 12 = 732.
    // With no column shown the gap count is held at 0 rather than -1.
    return width >= needed + std::max(shown - 1, 0) * boxLayout()->spacing();
}

QSize AdaptiveColumns::minimumSizeHint() const {
    const QSize laidOut = AdaptiveStack::minimumSizeHint();
    if (m_compact)
        return laidOut;
    int widest = 0;
    for (const QWidget* column : m_columns)
        if (!column->isHidden())
            widest = std::max(widest, column->minimumSizeHint().width());
    // Reporting the row's own minimum width would keep a parent layout from narrowing the widget
    // far enough to stack it.
    return {widest, laidOut.height()};
}

void AdaptiveColumns::resizeEvent(QResizeEvent* event) {
    AdaptiveStack::resizeEvent(event);
    if (!m_compact)
        arrange(!fitsSideBySide(event->size().width()));
}

void AdaptiveColumns::arrange(bool vertical) {
    if (vertical == isVertical())
        return;
    setVertical(vertical);
    for (QWidget* column : m_columns) {
        boxLayout()->setStretchFactor(column, vertical ? 0 : 1);
        boxLayout()->setAlignment(column, vertical ? Qt::Alignment() : Qt::Alignment(Qt::AlignTop));
    }
    // The height hint differs between row and stack, so the parent layout has to ask for it again.
    updateGeometry();
}

} // namespace quillbrook
