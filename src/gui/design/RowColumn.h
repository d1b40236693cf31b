#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace quillbrook {

// A column of full-width rows, one under the other, laid out by hand instead of by a box layout:
// when a row's content changes, only the rows whose place or height changed are moved, so a long
// list in which a few rows changed is not laid out again as a whole. Each row takes its height for
// the column's width (or its size hint's height).
class RowColumn : public QWidget {
    Q_OBJECT

public:
    explicit RowColumn(QWidget* parent = nullptr);

    // The rows in order, made children of the column and shown unless the caller hid them; rows
    // it held before and no longer lists stay the caller's to delete.
    void setRows(const std::vector<QWidget*>& rows);
    std::vector<QWidget*> rows() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static int rowHeight(QWidget& row, int width);
    // Places every shown row for the current width; asks the parent for another height only when
    // the total changed.
    void place();

    std::vector<QPointer<QWidget>> m_rows;
    int m_height = -1;
};

} // namespace quillbrook
