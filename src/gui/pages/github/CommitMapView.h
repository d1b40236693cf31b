#pragma once

#include "gui/design/SettingsGroup.h"
#include "gui/pages/github/CommitMapPresenter.h"

#include <functional>
#include <optional>

namespace quillbrook {

class ThemedLabel;
class CommitGrid;

// The commit map: a group "Commits · last 30 days" with the read-out at its trailing end, the
// grid of days with weekday labels, and the legend; or the message when there are no days.
// Hovering a day is forwarded; the owner renders the map again with that day.
class CommitMapView : public SettingsGroup {
    Q_OBJECT

public:
    explicit CommitMapView(QWidget* parent = nullptr);

    void render(const CommitMapPresenter::View& view);
    // The day under the pointer, or none when it leaves the days.
    std::function<void(std::optional<DailyCommits>)> hovered;

    ThemedLabel* readout() const { return m_readout; }
    CommitGrid* grid() const { return m_grid; }

private:
    ThemedLabel* m_readout;
    ThemedLabel* m_unavailable;
    CommitGrid* m_grid;
    QWidget* m_legend;
};

// The painted grid: seven labelled rows of 14-point cells, one column per week.
class CommitGrid : public QWidget {
    Q_OBJECT

public:
    explicit CommitGrid(QWidget* parent = nullptr);

    void render(const CommitMapPresenter::View& view);
    const CommitMapPresenter::View& view() const { return m_view; }
    // The cell's rectangle of a column and row.
    QRect cellRect(int column, int row) const;
    QSize sizeHint() const override;

    std::function<void(std::optional<DailyCommits>)> hovered;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The cell under a point, when it holds a day.
    std::optional<DailyCommits> dayAt(QPoint point) const;
    int labelWidth() const;

    CommitMapPresenter::View m_view;
    std::optional<DailyCommits> m_pointerDay;
};

} // namespace quillbrook
