/*
 * Stacks widgets from top to bottom at the column's full width. New rows, a resize, a layout
 * request and a show all end in the same placing pass, which measures rows by the rule the height
 * hints use, so the height asked for is the height filled. Hidden rows take no room, and rows
 * deleted elsewhere read as null and are passed over.
 */
#include "gui/design/RowColumn.h"

#include <QEvent>
#include <QResizeEvent>

#include <algorithm>

namespace quillbrook {

RowColumn::RowColumn(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void RowColumn::setRows(const std::vector<QWidget*>& rows) {
    m_rows.clear();
    for (QWidget* row : rows) {
        // Changing the parent hides a row, so this comes before the step that shows it.
        if (row->parentWidget() != this)
            row->setParent(this);
        // Shown as a layout shows what it is given, unless the caller hid it.
        if (row->isHidden() && !row->testAttribute(Qt::WA_WState_ExplicitShowHide))
            row->show();
        m_rows.emplace_back(row);
    }
    place();
}

std::vector<QWidget*> RowColumn::rows() const {
    std::vector<QWidget*> result;
    for (const QPointer<QWidget>& row : m_rows)
        if (row)
            result.push_back(row);
    return result;
}

// A negative hint counts as 0 before the row's own limits apply: a hint of -1 with a minimum of 20
// gives 20.
int RowColumn::rowHeight(QWidget& row, int width) {
    const int height = row.hasHeightForWidth() ? row.heightForWidth(width) : row.sizeHint().height();
    return std::clamp(std::max(height, 0), row.minimumHeight(), row.maximumHeight());
}

int RowColumn::heightForWidth(int width) const {
    int total = 0;
    for (const QPointer<QWidget>& row : m_rows)
        if (row && !row->isHidden())
            total += rowHeight(*row, width);
    return total;
}

QSize RowColumn::sizeHint() const {
    int width = 0;
    for (const QPointer<QWidget>& row : m_rows)
        if (row && !row->isHidden())
            width = std::max(width, row->sizeHint().width());
    return {width, heightForWidth(width)};
}

QSize RowColumn::minimumSizeHint() const {
    int width = 0;
    for (const QPointer<QWidget>& row : m_rows)
        if (row && !row->isHidden())
            width = std::max(width, row->minimumSizeHint().width());
    return {width, 0};
}

bool RowColumn::event(QEvent* event) {
    // A row's size hint changed (its content, a divider shown or hidden), or rows changed while
    // the column was hidden.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
        place();
    return QWidget::event(event);
}

void RowColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void RowColumn::place() {
    const int width = this->width();
    int y = 0;
    for (const QPointer<QWidget>& row : m_rows) {
        if (!row || row->isHidden())
            continue;
        const QRect frame(0, y, width, rowHeight(*row, width));
        if (row->geometry() != frame)
            row->setGeometry(frame);
        y += frame.height();
    }
    // The parent lays out again only for a new total, so the resize that follows does not ask once
    // more. `m_height` starts at -1, so even an empty column reports its 0 the first time.
    if (y != m_height) {
        m_height = y;
        updateGeometry();
    }
}

} // namespace quillbrook
