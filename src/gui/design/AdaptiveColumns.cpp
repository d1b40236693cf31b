#include "gui/design/AdaptiveColumns.h"

#include "app/design/Metrics.h"

#include <QBoxLayout>

namespace quillbrook {

AdaptiveColumns::AdaptiveColumns(QWidget* parent) : AdaptiveStack(Metrics::scaled(12), Qt::AlignTop, parent) {}

void AdaptiveColumns::addColumn(QWidget* column) {
    if (isVertical())
        boxLayout()->addWidget(column);
    else
        boxLayout()->addWidget(column, 1, Qt::AlignTop);
}

} // namespace quillbrook
