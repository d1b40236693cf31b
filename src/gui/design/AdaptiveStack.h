#pragma once

#include <QWidget>

class QBoxLayout;

namespace quillbrook {

// Children side by side, centred vertically, in the regular and large panels; one under the other,
// leading-aligned, in the compact panel. The panel size alone decides, when the stack is built.
class AdaptiveStack : public QWidget {
    Q_OBJECT

public:
    explicit AdaptiveStack(double spacing, QWidget* parent = nullptr);

    void addWidget(QWidget* widget);
    bool isVertical() const { return m_vertical; }
    QBoxLayout* boxLayout() const { return m_layout; }

protected:
    // For columns: the same rule, top-aligned rows and a spacing that follows the panel size.
    AdaptiveStack(double spacing, Qt::Alignment rowAlignment, QWidget* parent);
    // Adds a child after the others.
    void insert(QWidget* widget, int stretch, Qt::Alignment alignment);
    // Turns the row into a column or back; the children keep their order.
    void setVertical(bool vertical);

private:
    bool m_vertical;
    Qt::Alignment m_rowAlignment;
    QBoxLayout* m_layout;
};

} // namespace quillbrook
