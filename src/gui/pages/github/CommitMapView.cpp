/*
 * Draws the commit map from a presenter's View and reports which day the pointer is on.
 * CommitMapView passes each View to the read-out label and to the CommitGrid, which keeps a copy
 * that painting, hit testing and tooltips all read. Pointer moves travel the other way, from the
 * grid's callback through the view's callback to the owner. The highlight and read-out change only
 * when the owner answers with another render().
 */
#include "gui/pages/github/CommitMapView.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/ThemedLabel.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

namespace quillbrook {

namespace commit_map_view_detail {

constexpr double kCell = 14;
constexpr double kGap = 4;
constexpr double kLegendCell = 9;

// A small square of the legend at a level's strength.
class LegendSwatch : public QWidget {
public:
    explicit LegendSwatch(int level, QWidget* parent = nullptr) : QWidget(parent), m_level(level) {
        setFixedSize(static_cast<int>(kLegendCell), static_cast<int>(kLegendCell));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Level 0 needs its own colour, because opacity(0) is 0.25 and would tint a day without
        // commits.
        painter.setBrush(m_level == 0 ? ViewColors::resolve(this, Palette::stroke())
                                      : ViewColors::resolve(this, Palette::accent(),
                                                            CommitMapPresenter::opacity(m_level)));
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }

private:
    int m_level;
};

} // namespace commit_map_view_detail

// The cast of trailing() relies on the ThemedLabel passed to the base class here; another kind of
// trailing widget would make m_readout invalid.
CommitMapView::CommitMapView(QWidget* parent)
    : SettingsGroup(QStringLiteral("Commits \u00b7 last 30 days"), "square.grid.3x3", std::nullopt,
                    new ThemedLabel(QString(), ViewFonts::monospaced(10), Palette::secondary()), parent),
      m_readout(static_cast<ThemedLabel*>(trailing())),
      m_unavailable(
          new ThemedLabel(ViewText::localized("Commit history was not available for this repository."),
                          ViewFonts::system(11), Palette::secondary())),
      m_grid(new CommitGrid), m_legend(new QWidget) {
    using namespace commit_map_view_detail;
    m_unavailable->setWordWrap(true);
    m_unavailable->setContentsMargins(0, 6, 0, 6);

    auto* legend = new QHBoxLayout(m_legend);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(4);
    legend->addStretch(1);
    legend->addWidget(
        new ThemedLabel(ViewText::localized("Less"), ViewFonts::system(9), Palette::secondary()));
    for (int level = 0; level <= 4; ++level)
        legend->addWidget(new LegendSwatch(level));
    legend->addWidget(
        new ThemedLabel(ViewText::localized("More"), ViewFonts::system(9), Palette::secondary()));

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(6);
    // The message, grid and legend are created without a parent; adding them to this layout makes
    // them children of `column`, which then owns them.
    layout->addWidget(m_unavailable);
    layout->addWidget(m_grid, 0, Qt::AlignLeft);
    layout->addWidget(m_legend);
    addWidget(column);

    // The inner `hovered` is this view's own member, read at the time of the call, so the owner
    // may set or replace it after construction. The grid's callback is taken up here and should
    // not be reassigned.
    m_grid->hovered = [this](std::optional<DailyCommits> day) {
        if (hovered)
            hovered(std::move(day));
    };
}

void CommitMapView::render(const CommitMapPresenter::View& view) {
    m_readout->setText(ViewText::of(view.readout));
    m_readout->setColor(view.readoutNamesDay ? Palette::primary() : Palette::secondary());
    // The message and the grid with its legend exclude each other; hidden widgets take no room in
    // the layout.
    m_unavailable->setVisible(view.unavailable);
    m_grid->setVisible(!view.unavailable);
    m_legend->setVisible(!view.unavailable);
    m_grid->render(view);
}

CommitGrid::CommitGrid(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // go unnoticed.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CommitGrid::render(const CommitMapPresenter::View& view) {
    // An equal View costs no repaint. A hover change does get through, as it alters a cell's hover
    // mark and the read-out.
    if (view == m_view)
        return;
    // The size hint depends only on the number of columns, so the layout is asked to measure again
    // only when that changes. It has to be worked out before m_view is overwritten.
    const bool resized = view.columns.size() != m_view.columns.size();
    m_view = view;
    if (resized)
        updateGeometry();
    update();
}

int CommitGrid::labelWidth() const {
    return static_cast<int>(commit_map_view_detail::kCell);
}

QRect CommitGrid::cellRect(int column, int row) const {
    using namespace commit_map_view_detail;
    // Cells repeat every 14 + 4 = 18 points, after the label column and one gap. Column 2, row 1
    // starts at x = 14 + 4 + 36 = 54 and y = 18. Painting, hover and tooltips share this geometry,
    // so a change here moves them together.
    const int step = static_cast<int>(kCell + kGap);
    return {labelWidth() + static_cast<int>(kGap) + column * step, row * step, static_cast<int>(kCell),
            static_cast<int>(kCell)};
}

QSize CommitGrid::sizeHint() const {
    using namespace commit_map_view_detail;
    const int columns = static_cast<int>(m_view.columns.size());
    const int step = static_cast<int>(kCell + kGap);
    // The last column and row have no gap after them: five columns give 18 + 90 - 4 = 104 wide and
    // 7 × 18 - 4 = 122 high. With no columns, the max keeps the width from dropping below the 18
    // of the labels.
    return {labelWidth() + static_cast<int>(kGap) + std::max(columns * step - static_cast<int>(kGap), 0),
            7 * step - static_cast<int>(kGap)};
}

// A point in a gap, on the labels or in an empty padding cell gives no day, so crossing from one
// cell to the next reports none in between if a move event lands in the gap.
std::optional<DailyCommits> CommitGrid::dayAt(QPoint point) const {
    for (int column = 0; column < static_cast<int>(m_view.columns.size()); ++column)
        for (int row = 0; row < 7; ++row)
            if (cellRect(column, row).contains(point))
                return m_view.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].day;
    return std::nullopt;
}

void CommitGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = ViewFonts::system(9);
    painter.setFont(font);
    painter.setPen(ViewColors::resolve(this, Palette::secondary()));
    for (int row = 0; row < 7; ++row) {
        // Column 0 is used only for the row's top and height, which exist even when there are no
        // columns.
        const QRect cell = cellRect(0, row);
        painter.drawText(QRect(0, cell.top(), labelWidth(), cell.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(m_view.rowLabels[static_cast<std::size_t>(row)]));
    }
    for (int column = 0; column < static_cast<int>(m_view.columns.size()); ++column)
        for (int row = 0; row < 7; ++row) {
            const CommitMapPresenter::Cell& cell =
                m_view.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
            if (!cell.day)
                continue;
            // The half-point inset keeps the 1-wide hover outline, which is centred on the edge,
            // inside the cell.
            const QRectF area = QRectF(cellRect(column, row)).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.setBrush(cell.level == 0 ? ViewColors::resolve(this, Palette::stroke())
                                             : ViewColors::resolve(this, Palette::accent(),
                                                                   CommitMapPresenter::opacity(cell.level)));
            // Set for each cell, or the label pen or a hovered neighbour's outline would carry
            // over.
            painter.setPen(cell.hovered ? QPen(ViewColors::resolve(this, Palette::primary()), 1) : Qt::NoPen);
            painter.drawRoundedRect(area, 2.5, 2.5);
        }
}

void CommitGrid::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<DailyCommits> day = dayAt(event->position().toPoint());
    // Only a change of day is reported, so moving within one cell does not make the owner render
    // again and again.
    if (day == m_pointerDay)
        return;
    m_pointerDay = day;
    if (hovered)
        hovered(day);
}

void CommitGrid::leaveEvent(QEvent*) {
    if (!m_pointerDay)
        return;
    // Cleared before the callback, so that coming back to the same day counts as a change and is
    // reported again.
    m_pointerDay.reset();
    if (hovered)
        hovered(std::nullopt);
}

bool CommitGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QPoint point = static_cast<QHelpEvent*>(event)->pos();
        for (int column = 0; column < static_cast<int>(m_view.columns.size()); ++column)
            for (int row = 0; row < 7; ++row)
                if (cellRect(column, row).contains(point)) {
                    const std::string& tip =
                        m_view.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]
                            .tooltip;
                    // An empty cell has no tip and falls through to the hiding below, like a point
                    // outside the cells.
                    if (!tip.empty()) {
                        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                           ViewText::plainToolTip(QString::fromStdString(tip)), this);
                        return true;
                    }
                }
        // Takes down a tip left from another cell. Ignoring the event lets Qt offer it to the
        // parent widget.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

} // namespace quillbrook
