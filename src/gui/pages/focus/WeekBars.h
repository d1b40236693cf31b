#pragma once

#include "gui/pages/focus/FocusPresenter.h"

#include <QWidget>

#include <vector>

namespace quillbrook {

// The week's focused minutes: seven columns of a number, a bar and a weekday letter, today's bar
// in the accent. Each column's tooltip gives its minutes.
class WeekBars : public QWidget {
public:
    explicit WeekBars(QWidget* parent = nullptr);

    void setBars(const std::vector<FocusPresenter::Bar>& bars, const QString& label);
    const std::vector<FocusPresenter::Bar>& bars() const { return m_bars; }
    // The full bar height at the current panel size.
    static double fullHeight();
    // The column under a point, or -1.
    int columnAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::vector<FocusPresenter::Bar> m_bars;
};

} // namespace quillbrook
