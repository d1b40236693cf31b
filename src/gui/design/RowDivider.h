#pragma once

#include <QWidget>

namespace quillbrook {

// A hairline between rows of a group.
class RowDivider : public QWidget {
    Q_OBJECT

public:
    explicit RowDivider(QWidget* parent = nullptr);

    QColor lineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillbrook
