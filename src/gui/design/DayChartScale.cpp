/*
 * Maps the days and values of a chart to positions in its plotting rectangle. The constructor
 * settles the day span and the value range once, and the position methods are linear maps over
 * them. Day bounds come from the calendar, so a day is as wide as the calendar makes it. The
 * static helpers use no stored state.
 */
#include "gui/design/DayChartScale.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {

DayChartScale::DayChartScale(const std::vector<Date>& dates, const std::vector<double>& values,
                             const Calendar& calendar, const QRectF& plot)
    : m_empty(dates.empty()), m_plot(plot), m_calendar(calendar) {
    if (m_empty) {
        m_start = m_end = Date{};
        m_yTicks = niceTicks(0, 1, 3);
    } else {
        // The dates may come in any order; the axis ends at the start of the day after the last,
        // so that day has its full width.
        const auto [first, last] = std::minmax_element(dates.begin(), dates.end());
        m_start = m_calendar.startOfDay(*first);
        m_end = m_calendar.addingDays(m_calendar.startOfDay(*last), 1);
        double low = 0;
        double high = 0;
        for (double value : values) {
            // A NaN or infinite value would spoil the range, so it has no part in it.
            if (std::isfinite(value)) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        m_yTicks = niceTicks(low, high, 3);
        for (Date tick = m_start; tick < m_end; tick = m_calendar.addingDays(tick, 7))
            m_xTicks.push_back(tick);
    }
    // The outer ticks, not the data, bound the value axis.
    m_min = m_yTicks.front();
    m_max = m_yTicks.back();
}

std::vector<double> DayChartScale::niceTicks(double low, double high, int desired) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    // With all values zero the range becomes 0 to 1, which keeps the logarithm below and the
    // division in `y` away from zero.
    if (high - low <= 0)
        high = low + 1;
    // For 0 to 37 and three ticks, rough is 18.5 and magnitude 10, so the step is 20 and the ticks
    // are 0, 20, 40.
    const double rough = (high - low) / std::max(desired - 1, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude * 10;
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (magnitude * factor >= rough) {
            step = magnitude * factor;
            break;
        }
    }
    std::vector<double> ticks;
    const double first = std::floor(low / step) * step;
    const double last = std::ceil(high / step) * step;
    // The small tolerance keeps the last tick when repeated addition overshoots it slightly.
    for (double tick = first; tick <= last + step * 1e-9; tick += step)
        ticks.push_back(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    return ticks;
}

double DayChartScale::x(Date date) const {
    const double span = (m_end - m_start).count();
    if (m_empty || span <= 0)
        return m_plot.left();
    return m_plot.left() + (date - m_start).count() / span * m_plot.width();
}

double DayChartScale::y(double value) const {
    const double span = m_max - m_min;
    // Qt's y grows downward, so larger values are subtracted from the bottom.
    return m_plot.bottom() - (value - m_min) / span * m_plot.height();
}

Date DayChartScale::dayCentre(Date date) const {
    const Date start = m_calendar.startOfDay(date);
    const Date end = m_calendar.addingDays(start, 1);
    return start + (end - start) / 2;
}

QRectF DayChartScale::bar(Date date, double value) const {
    const Date start = m_calendar.startOfDay(date);
    const double left = x(start);
    const double right = x(m_calendar.addingDays(start, 1));
    const double width = (right - left) * 0.6;
    const double centre = (left + right) / 2;
    // One edge is always at zero: a negative value hangs below it, and the height stays
    // non-negative.
    const double top = y(std::max(value, 0.0));
    const double bottom = y(std::min(value, 0.0));
    return {centre - width / 2, top, width, bottom - top};
}

std::optional<Date> DayChartScale::date(double xInPlot) const {
    if (m_empty || m_plot.width() <= 0)
        return std::nullopt;
    // Not clamped: a position outside the plot gives a date outside the axis.
    const double fraction = xInPlot / m_plot.width();
    return m_start + (m_end - m_start) * fraction;
}

std::optional<std::size_t> DayChartScale::nearest(const std::vector<Date>& dates, Date target) {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const double distance = std::abs((dates[i] - target).count());
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

double DayChartScale::barOpacity(bool isSelected, bool anySelected) {
    if (isSelected)
        return 1.0;
    return anySelected ? 0.3 : 0.6;
}

QRectF DayChartScale::cardRect(QSizeF card, double ruleX, double plotTop, double chartWidth) {
    double left = ruleX - card.width() / 2;
    left = std::min(left, chartWidth - card.width());
    // Applied last, so a card wider than the chart keeps its left edge visible.
    left = std::max(left, 0.0);
    // A widget cannot draw beyond its top edge: a card taller than the inset above the plot comes
    // down over the plot's top instead of being cut off.
    const double top = std::max(plotTop - 6 - card.height(), 0.0);
    return {left, top, card.width(), card.height()};
}

} // namespace quillbrook
