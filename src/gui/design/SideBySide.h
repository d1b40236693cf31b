#pragma once

#include <QWidget>

class QBoxLayout;

namespace quillbrook {

// Two children side by side, bottom-aligned, the first taking the room left over; where the width
// does not hold both at their preferred widths (and, if asked, always in the compact panel) the second goes
// under the first. The row never asks its host for the width of both side by side: its least width is the
// stacked one. A second that is itself a `SideBySide` takes its share of the room and stacks on its own.
class SideBySide : public QWidget {
    Q_OBJECT

public:
    SideBySide(QWidget* first, QWidget* second, bool stackedWhenCompact, QWidget* parent = nullptr);

    bool isStacked() const;
    // How the two line up while side by side (bottom: a field beside its button); stacked, the
    // second stands at the left under the first.
    void setBesideAlignment(Qt::Alignment alignment);
    // The least width with both side by side, the first at its preferred width.
    int besideWidth() const;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kSpacing = 8;

    void setVertical(bool vertical);

    QWidget* m_first;
    QWidget* m_second;
    bool m_stackedWhenCompact;
    QBoxLayout* m_row;
    Qt::Alignment m_beside = Qt::AlignBottom;
    bool m_placed = false;
};

} // namespace quillbrook
