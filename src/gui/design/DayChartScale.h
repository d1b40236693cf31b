#pragma once

#include "core/base/Calendar.h"
#include "core/base/Date.h"

#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace quillbrook {

// The geometry of a per-day chart without any painting: the day axis (each point fills its
// calendar day), the value axis with about three round ticks, the positions of bars and line
// vertices, the reverse mapping of a pointer position to a date, and the nearest point.
class DayChartScale {
public:
    // `plot` is the plotting rectangle in the chart's coordinates.
    DayChartScale(const std::vector<Date>& dates, const std::vector<double>& values, const Calendar& calendar,
                  const QRectF& plot);

    bool isEmpty() const { return m_empty; }
    const QRectF& plot() const { return m_plot; }
    Date domainStart() const { return m_start; }
    Date domainEnd() const { return m_end; }
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    const std::vector<double>& yTicks() const { return m_yTicks; }
    // The start of every seventh day from the first day of the axis.
    const std::vector<Date>& xTicks() const { return m_xTicks; }

    double x(Date date) const;
    double y(double value) const;
    // The middle of the calendar day holding `date`, where its bar and vertex sit.
    Date dayCentre(Date date) const;
    // The bar of a value on its day: 60 % of the day's width, from zero to the value.
    QRectF bar(Date date, double value) const;
    // The date under a horizontal position measured from the plot's left edge; nothing for an
    // empty chart.
    std::optional<Date> date(double xInPlot) const;

    // Nice ticks covering [low, high], about `desired` of them; zero is always inside.
    static std::vector<double> niceTicks(double low, double high, int desired);
    // The index of the date nearest to `target`; of two equally near, the earlier in the list.
    static std::optional<std::size_t> nearest(const std::vector<Date>& dates, Date target);
    // A bar's opacity: full when it is selected, 0.6 with nothing selected, 0.3 otherwise.
    static double barOpacity(bool isSelected, bool anySelected);
    // The hover card above the rule at `ruleX`, 6 points over the plot's top, moved sideways to
    // stay inside a chart `chartWidth` wide, and down as far as needed to stay below its top.
    static QRectF cardRect(QSizeF card, double ruleX, double plotTop, double chartWidth);

private:
    bool m_empty;
    QRectF m_plot;
    Calendar m_calendar;
    Date m_start;
    Date m_end;
    double m_min = 0;
    double m_max = 1;
    std::vector<double> m_yTicks;
    std::vector<Date> m_xTicks;
};

} // namespace quillbrook
