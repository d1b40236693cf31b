#include "gui/design/AdaptiveColumns.h"

#include "app/design/Metrics.h"

#include <QBoxLayout>

namespace quillbrook {

AdaptiveColumns::AdaptiveColumns(QWidget* parent)
    : AdaptiveStack(Metrics::scaled(12), Qt::AlignTop, parent) {}

void AdaptiveColumns::addColumn(QWidget* column) {
    if (isVertical())
        insert(column, 0, {});
    else
        insert(column, 1, Qt::AlignTop);
}

} // namespace quillbrook
