/*
 * Draws a row of bars, each with a letter below and, where it has one, a number above, and shows
 * the tooltip of the column under the pointer. setBars stores the data and asks for a repaint.
 * paintEvent and columnAt each work out the columns from the current width and the number of bars,
 * so the gap of 6 between columns has to stay the same in both.
 */
#include "gui/pages/focus/WeekBars.h"

#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "gui/design/AccessibleName.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"
#include "gui/design/ViewText.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace quillbrook {

WeekBars::WeekBars(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double WeekBars::fullHeight() {
    return Metrics::scaled(Metrics::isCompact() ? 24 : 36);
}

QSize WeekBars::sizeHint() const {
    // The full bar with a number above it and a letter below, never shorter than the chart's frame.
    const double text = QFontMetricsF(ViewFonts::system(8)).height();
    // The 6 is the two gaps of 3 that paintEvent leaves, between letter and bar and between bar
    // and number.
    const double needed = fullHeight() + 2 * text + 6;
    // Seven columns of 22 with six gaps of 6 make 190. The height is rounded up so that a fraction
    // of a pixel does not cut the text.
    return {7 * 22 + 6 * 6,
            static_cast<int>(std::ceil(std::max(needed, Metrics::scaled(Metrics::isCompact() ? 46 : 64))))};
}

QSize WeekBars::minimumSizeHint() const {
    return {7 * 12 + 6 * 6, sizeHint().height()};
}

void WeekBars::setBars(const std::vector<FocusPresenter::Bar>& bars, const QString& label) {
    // Set ahead of the comparison, so a new label is taken even when the bars are unchanged.
    AccessibleName::set(this, label);
    if (bars == m_bars)
        return;
    m_bars = bars;
    update();
}

int WeekBars::columnAt(const QPoint& point) const {
    if (m_bars.empty())
        return -1;
    // Each column is counted with the gap to its right, and the added 6 gives the last one a gap
    // too. At a width of 190 with seven bars the step is 28, so x = 30 falls in column 1.
    const double column = (width() + 6.0) / static_cast<double>(m_bars.size());
    const int index = static_cast<int>(point.x() / column);
    return index >= 0 && index < static_cast<int>(m_bars.size()) ? index : -1;
}

bool WeekBars::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = columnAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(),
                               ViewText::plainToolTip(
                                   QString::fromStdString(m_bars[static_cast<std::size_t>(index)].tooltip)),
                               this);
        else
            QToolTip::hideText();
        // The event counts as handled even between bars and the edge, where the old tooltip was
        // hidden.
        return true;
    }
    return QWidget::event(event);
}

void WeekBars::paintEvent(QPaintEvent*) {
    // Besides having nothing to draw, an empty list would make the column width below a division
    // by zero.
    if (m_bars.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont small = ViewFonts::system(8);
    const QFontMetricsF metrics(small);
    painter.setFont(small);
    const double count = static_cast<double>(m_bars.size());
    // Only the gaps between columns are taken off here: (190 - 36) / 7 gives 22.
    const double column = (width() - 6.0 * (count - 1)) / count;
    const double textHeight = metrics.height();
    const double bottom = height();
    const QColor secondary = ViewColors::resolve(this, Palette::secondary());
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        const FocusPresenter::Bar& bar = m_bars[i];
        const double x = static_cast<double>(i) * (column + 6);
        // Each column is laid out from the bottom up, so the letters line up and spare height
        // stays at the top.
        const double letterTop = bottom - textHeight;
        const double barHeight = FocusPresenter::barHeight(bar.fraction, fullHeight());
        const double barTop = letterTop - 3 - barHeight;
        painter.setPen(secondary);
        painter.drawText(QRectF(x, letterTop, column, textHeight), Qt::AlignCenter,
                         QString::fromStdString(bar.letter));
        // The number is placed from the bar's top, so it rises and falls with the bar.
        if (!bar.number.empty())
            painter.drawText(QRectF(x, barTop - 3 - textHeight, column, textHeight), Qt::AlignCenter,
                             QString::fromStdString(bar.number));
        QPainterPath shape;
        // Wide columns do not widen the bar past 18; it is centred instead, with 2 on either side
        // in a column of 22.
        const double barWidth = std::min(column, 18.0);
        shape.addRoundedRect(QRectF(x + (column - barWidth) / 2, barTop, barWidth, barHeight), 2, 2);
        painter.fillPath(shape, bar.today ? ViewColors::resolve(this, Palette::accent())
                                          : ViewColors::resolve(this, Palette::secondary(), 0.35));
    }
}

} // namespace quillbrook
