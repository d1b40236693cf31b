/*
 * Draws one value per day as bars or as a smoothed line over a gradient, with grid lines, axis
 * labels and a card for the hovered day. The geometry is not stored: painting, hovering and the
 * accessible items each build a scale from the current points and the measured plot area, so they
 * agree on where a day lies. A pointer move picks the nearest day, and a change of day keeps the
 * old selection beside the new one and restarts a fade. Each step of that fade repaints with
 * opacities mixed between the two selections.
 */
#include "gui/design/DayChart.h"

#include "app/design/Palette.h"
#include "core/text/AppStrings.h"
#include "gui/design/ViewColors.h"
#include "gui/design/ViewFonts.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quillbrook {
namespace day_chart_detail {

constexpr double kAxisGap = 6;
// Shared by cardSize and paintCard: the card is measured with the same padding that its text is
// later drawn with.
constexpr double kCardPaddingX = 8;
constexpr double kCardPaddingY = 5;

QLocale currentLocale() {
    return QLocale(QString::fromStdString(AppStrings::languageCode()));
}

// A smooth curve through the vertices that never overshoots between them (monotone cubic).
QPainterPath monotoneCurve(const std::vector<QPointF>& p) {
    QPainterPath path;
    if (p.empty())
        return path;
    path.moveTo(p[0]);
    const std::size_t n = p.size();
    if (n == 1)
        return path;
    std::vector<double> slope(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double dx = p[i + 1].x() - p[i].x();
        // Two vertices at the same x would divide by zero, so their segment counts as flat.
        slope[i] = dx != 0 ? (p[i + 1].y() - p[i].y()) / dx : 0;
    }
    std::vector<double> tangent(n);
    tangent[0] = slope[0];
    tangent[n - 1] = slope[n - 2];
    // Where the slopes change sign or one is flat, the tangent is zero, so a peak or a valley
    // stays exactly at its vertex. Slopes 2 and 4 give a tangent of 3; slopes 2 and -1 give 0.
    for (std::size_t i = 1; i + 1 < n; ++i)
        tangent[i] = slope[i - 1] * slope[i] <= 0 ? 0 : (slope[i - 1] + slope[i]) / 2;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A flat segment needs level tangents at both ends to stay flat, and skipping the rest
        // avoids dividing by its zero slope.
        if (slope[i] == 0) {
            tangent[i] = tangent[i + 1] = 0;
            continue;
        }
        const double a = tangent[i] / slope[i];
        const double b = tangent[i + 1] / slope[i];
        const double h = a * a + b * b;
        // Tangents too steep for their segment would make the curve overshoot, so the pair is
        // scaled back to a length of 3 relative to the slope. With a = 5 and b = 0, h is 25 and t
        // is 0.6, which leaves a tangent of 3 times the slope.
        if (h > 9) {
            const double t = 3 / std::sqrt(h);
            tangent[i] = t * a * slope[i];
            tangent[i + 1] = t * b * slope[i];
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // A cubic Bézier matches the tangents at its ends when its control points lie a third of
        // the way in along them.
        const double dx = (p[i + 1].x() - p[i].x()) / 3;
        path.cubicTo(QPointF(p[i].x() + dx, p[i].y() + tangent[i] * dx),
                     QPointF(p[i + 1].x() - dx, p[i + 1].y() - tangent[i + 1] * dx), p[i + 1]);
    }
    return path;
}

} // namespace day_chart_detail

DayChart::DayChart(Style style, QWidget* parent)
    : QWidget(parent), m_style(style), m_locale(day_chart_detail::currentLocale()),
      m_fade(new QVariantAnimation(this)) {
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // select nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 90);
    PaintedItems::installAccessibility();
    m_fade->setDuration(kFadeMilliseconds);
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fadeProgress = value.toDouble();
        update();
    });
}

void DayChart::setPoints(std::vector<DayChartPoint> points) {
    // The new count is read here, before the move below empties `points`; done() must follow once
    // the new points are in place.
    PaintedItems::Replacing replacing(this, static_cast<int>(points.size()));
    m_points = std::move(points);
    replacing.done();
    update();
}

void DayChart::setCalendar(const Calendar& calendar) {
    m_calendar = calendar;
    update();
}

void DayChart::setLocale(const QLocale& locale) {
    if (locale == m_locale)
        return;
    m_locale = locale;
    updateGeometry();
    update();
}

// Must not call scale(), which calls this method for its plot area. The tick labels are measured
// through a throwaway scale on a unit square instead.
QRectF DayChart::plotRect() const {
    const QFontMetricsF metrics(ViewFonts::system(9));
    double labelWidth = 0;
    // The labels of a plain 0 to 1 axis set a least width for the label column, whatever the data.
    for (double tick : DayChartScale::niceTicks(0, 1, 3))
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(valueLabel(tick, m_locale)));
    // Measure the labels of the real ticks; the plot's own height does not change them.
    std::vector<Date> dates;
    std::vector<double> values;
    for (const DayChartPoint& point : m_points) {
        dates.push_back(point.date);
        values.push_back(point.value);
    }
    const DayChartScale unsized(dates, values, m_calendar, QRectF(0, 0, 1, 1));
    for (double tick : unsized.yTicks())
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(valueLabel(tick, m_locale)));
    // The right side gives up the widest label and the gap, the bottom one line of text and the
    // gap: labels 20 wide take 26 from the right.
    return QRectF(rect()).adjusted(0, kTopInset, -(labelWidth + day_chart_detail::kAxisGap),
                                   -(metrics.height() + day_chart_detail::kAxisGap));
}

DayChartScale DayChart::scale() const {
    std::vector<Date> dates;
    std::vector<double> values;
    for (const DayChartPoint& point : m_points) {
        dates.push_back(point.date);
        values.push_back(point.value);
    }
    return DayChartScale(dates, values, m_calendar, plotRect());
}

void DayChart::hoverAt(double x) {
    const DayChartScale geometry = scale();
    // Before the chart has a plot area, hovering changes nothing.
    if (!testAttribute(Qt::WA_Resized) || geometry.plot().width() <= 0 || geometry.plot().height() <= 0)
        return;
    // The scale expects a distance from the plot's left edge here, not a widget coordinate. A
    // position that yields no date clears the selection.
    const std::optional<Date> target = geometry.date(x - geometry.plot().left());
    if (!target) {
        select(std::nullopt);
        return;
    }
    // Points are compared where they are drawn, the middle of their day, so the bar under the
    // pointer is the one chosen.
    std::vector<Date> centres;
    // The centres keep the order of m_points, so the index found among them is also the index of
    // the point.
    for (const DayChartPoint& point : m_points)
        centres.push_back(geometry.dayCentre(point.date));
    const std::optional<std::size_t> index = DayChartScale::nearest(centres, *target);
    select(index ? std::optional<DayChartPoint>(m_points[*index]) : std::nullopt);
}

void DayChart::clearHover() {
    select(std::nullopt);
}

void DayChart::select(std::optional<DayChartPoint> point) {
    // Moves within the same day end here; otherwise each one would restart the fade from zero and
    // the card would keep flickering.
    if (point == m_selected)
        return;
    // The old selection has to be saved before it is overwritten, since paintEvent fades the bars
    // from it to the new one.
    m_previous = m_selected;
    m_selected = std::move(point);
    m_fade->stop();
    m_fadeProgress = 0;
    m_fade->start();
    update();
}

double DayChart::barOpacity(std::size_t index) const {
    // This is the opacity a bar settles at; the mix during a fade is made in paintEvent. An index
    // out of range throws through at().
    return DayChartScale::barOpacity(m_selected && m_points.at(index) == *m_selected, m_selected.has_value());
}

QSizeF DayChart::cardSize(const DayChartPoint& point) const {
    const QFontMetricsF title(ViewFonts::system(10, QFont::DemiBold));
    const QFontMetricsF line(ViewFonts::system(10));
    double width = title.horizontalAdvance(point.title);
    double height = title.height();
    for (const QString& text : point.lines) {
        width = std::max(width, line.horizontalAdvance(text));
        // Each line adds its height and a gap of 1, the same steps paintCard takes downwards. A
        // title and two lines, each 12 high, make 12 + 13 + 13 = 38, and 48 with the padding.
        height += 1 + line.height();
    }
    return {std::ceil(width) + 2 * day_chart_detail::kCardPaddingX,
            std::ceil(height) + 2 * day_chart_detail::kCardPaddingY};
}

std::optional<QRectF> DayChart::cardRect() const {
    if (!m_selected)
        return std::nullopt;
    const DayChartScale geometry = scale();
    const double ruleX = geometry.x(geometry.dayCentre(m_selected->date));
    return DayChartScale::cardRect(cardSize(*m_selected), ruleX, geometry.plot().top(), width());
}

QString DayChart::dayLabel(Date date, const Calendar& calendar, const QLocale& locale) {
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    // Only the order of day and month is taken from the locale's short format: "dd/MM/yyyy" leads
    // to "5 Mar", while "M/d/yy" leads to "Mar 5".
    const bool dayFirst = pattern.indexOf(QLatin1Char('d')) < pattern.indexOf(QLatin1Char('M'));
    const Calendar::Day parts = calendar.day(date);
    const QDate day(parts.year, parts.month, parts.day);
    return locale.toString(day, dayFirst ? QStringLiteral("d MMM") : QStringLiteral("MMM d"));
}

QString DayChart::valueLabel(double value, const QLocale& locale) {
    // The tolerance absorbs floating-point error, so a computed 2.9999999999 still reads as 3.
    // Other values get one decimal when that is exact and two when not: 2.5 stays 2.5, and 0.25
    // stays 0.25.
    if (std::abs(value - std::round(value)) < 1e-9)
        return locale.toString(static_cast<qlonglong>(std::llround(value)));
    return locale.toString(value, 'f', std::abs(value * 10 - std::round(value * 10)) < 1e-9 ? 1 : 2);
}

void DayChart::paintEvent(QPaintEvent*) {
    using namespace day_chart_detail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DayChartScale geometry = scale();
    const QRectF plot = geometry.plot();
    const QColor stroke = ViewColors::resolve(this, Palette::stroke());
    const QColor secondary = ViewColors::resolve(this, Palette::secondary());
    const QFont axisFont = ViewFonts::system(9);
    const QFontMetricsF axisMetrics(axisFont);
    painter.setFont(axisFont);

    // Value axis at the trailing edge.
    for (double tick : geometry.yTicks()) {
        // Rounding and adding a half centres the 1-wide line on a pixel row, so antialiasing does
        // not smear it over two: 41.3 becomes 41.5.
        const double y = std::round(geometry.y(tick)) + 0.5;
        painter.setPen(QPen(stroke, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(secondary);
        painter.drawText(
            QRectF(plot.right() + kAxisGap, y - axisMetrics.height() / 2, width(), axisMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, valueLabel(tick, m_locale));
    }
    // Day axis: a mark every seven days.
    for (Date tick : geometry.xTicks()) {
        const double x = std::round(geometry.x(tick)) + 0.5;
        painter.setPen(QPen(stroke, 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(secondary);
        painter.drawText(QRectF(x, plot.bottom() + kAxisGap / 2, width(), axisMetrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, dayLabel(tick, m_calendar, m_locale));
    }

    // Mixes a bar's opacity under the old selection with the one under the new. Going from 1.0 to
    // 0.4, a progress of 0.5 gives 0.7; at 1 the result equals barOpacity.
    const auto fadedOpacity = [this](const DayChartPoint& point) {
        const auto opacityWith = [&point](const std::optional<DayChartPoint>& selection) {
            return DayChartScale::barOpacity(selection && point == *selection, selection.has_value());
        };
        const double from = opacityWith(m_previous);
        const double to = opacityWith(m_selected);
        return from + (to - from) * m_fadeProgress;
    };

    if (m_style == Style::bars) {
        // One fill per colour, of every bar that shares it: each fill has a fixed cost in the
        // raster engine, which a chart of ninety days would otherwise pay ninety times.
        std::vector<std::pair<QColor, QPainterPath>> fills;
        for (const DayChartPoint& point : m_points) {
            const QColor color = ViewColors::resolve(this, point.tint, fadedOpacity(point));
            // Bars of one tint have at most three opacities at a time, for the day left, the day
            // reached and the rest, so a linear search stays short.
            auto fill = std::find_if(fills.begin(), fills.end(),
                                     [&color](const auto& entry) { return entry.first == color; });
            if (fill == fills.end())
                fill = fills.insert(fills.end(), {color, QPainterPath()});
            fill->second.addRoundedRect(geometry.bar(point.date, point.value), 2, 2);
        }
        // Bars stand on the pixel grid: filled without antialiasing, which spares the raster
        // engine's coverage pass (and its helper threads) for ninety small shapes; a 2-point
        // corner loses nothing visible.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const auto& [color, bars] : fills)
            painter.fillPath(bars, color);
        painter.restore();
    } else if (!m_points.empty()) {
        std::vector<QPointF> vertices;
        for (const DayChartPoint& point : m_points)
            vertices.emplace_back(geometry.x(geometry.dayCentre(point.date)), geometry.y(point.value));
        const QPainterPath line = monotoneCurve(vertices);
        // The whole line and its area take the first point's tint; a point's own tint shows only
        // in its symbol when selected.
        const QColor tint = ViewColors::resolve(this, m_points.front().tint);
        // The area is closed on a copy, so the stroke drawn later follows the curve alone and not
        // the sides and the baseline.
        QPainterPath area = line;
        const double baseline = geometry.y(0);
        area.lineTo(vertices.back().x(), baseline);
        area.lineTo(vertices.front().x(), baseline);
        area.closeSubpath();
        QLinearGradient gradient(0, area.boundingRect().top(), 0, area.boundingRect().bottom());
        gradient.setColorAt(0, ViewColors::withOpacity(tint, 0.18));
        gradient.setColorAt(1, ViewColors::withOpacity(tint, 0.02));
        painter.fillPath(area, gradient);
        painter.setPen(QPen(tint, 1.8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(line);
    }

    if (!m_selected)
        return;
    const double ruleX = geometry.x(geometry.dayCentre(m_selected->date));
    // Set after the bars or the line are drawn, so only the rule, the symbol and the card fade in.
    // With the selection cleared, the return above drops them at once while the bars still fade
    // back.
    painter.setOpacity(m_fadeProgress);
    QPen rule(ViewColors::resolve(this, Palette::secondary(), 0.45), 1);
    rule.setDashPattern({3, 3});
    painter.setPen(rule);
    painter.drawLine(QPointF(ruleX, plot.top()), QPointF(ruleX, plot.bottom()));
    if (m_style == Style::line) {
        // A symbol of 48 square points: a circle of that area.
        const double radius = std::sqrt(48 / M_PI);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ViewColors::resolve(this, m_selected->tint));
        painter.drawEllipse(QPointF(ruleX, geometry.y(m_selected->value)), radius, radius);
    }
    // cardRect() has a value here, because the check of m_selected above has already returned
    // otherwise.
    paintCard(painter, *m_selected, *cardRect());
}

void DayChart::paintCard(QPainter& painter, const DayChartPoint& point, const QRectF& rect) const {
    using namespace day_chart_detail;
    QPainterPath shape;
    shape.addRoundedRect(rect, 7, 7);
    // A soft shadow below the card: black at 0.25, blurred about 6 points, 2 points down.
    painter.setPen(Qt::NoPen);
    // Six stacked layers stand in for a blur, from 3 points outside the card down to half a point.
    // Each has an alpha of 10 (10.625 cut to a whole number), so they add up to about 0.21 where
    // all overlap and thin out towards the edge. The corner radius grows with each layer to keep
    // the corners concentric.
    for (int i = 6; i >= 1; --i) {
        QPainterPath blur;
        blur.addRoundedRect(rect.translated(0, 2).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), 7 + i / 2.0,
                            7 + i / 2.0);
        painter.fillPath(blur, QColor(0, 0, 0, static_cast<int>(0.25 * 255 / 6)));
    }
    // Filled after the shadow, whose layers also cover the card's own area.
    painter.fillPath(shape, ViewColors::resolve(this, Palette::card()));
    painter.setPen(QPen(ViewColors::resolve(this, Palette::stroke()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    const QFont titleFont = ViewFonts::system(10, QFont::DemiBold);
    const QFont lineFont = ViewFonts::system(10);
    double y = rect.top() + kCardPaddingY;
    painter.setFont(titleFont);
    painter.setPen(ViewColors::resolve(this, Palette::primary()));
    const double titleHeight = QFontMetricsF(titleFont).height();
    painter.drawText(QRectF(rect.left() + kCardPaddingX, y, rect.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignTop, point.title);
    y += titleHeight;
    painter.setFont(lineFont);
    painter.setPen(ViewColors::resolve(this, Palette::secondary()));
    const double lineHeight = QFontMetricsF(lineFont).height();
    for (const QString& text : point.lines) {
        y += 1;
        painter.drawText(QRectF(rect.left() + kCardPaddingX, y, rect.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignTop, text);
        y += lineHeight;
    }
}

void DayChart::mouseMoveEvent(QMouseEvent* event) {
    hoverAt(event->position().x());
    QWidget::mouseMoveEvent(event);
}

void DayChart::leaveEvent(QEvent* event) {
    // No move event arrives once the pointer is outside, so the selection is cleared here.
    clearHover();
    QWidget::leaveEvent(event);
}

PaintedItems::Item DayChart::paintedItem(int index) const {
    const DayChartPoint& point = m_points.at(static_cast<std::size_t>(index));
    Item item;
    // The name carries the day and the value, such as "Mar 5: 12", and the description holds what
    // the hover card would show, so it can be read without a pointer.
    item.name =
        dayLabel(point.date, m_calendar, m_locale) + QStringLiteral(": ") + valueLabel(point.value, m_locale);
    QStringList card;
    if (!point.title.isEmpty())
        card << point.title;
    card << point.lines;
    item.description = card.join(QStringLiteral(", "));
    item.role = QAccessible::ListItem;
    const DayChartScale geometry = scale();
    const double x = geometry.x(geometry.dayCentre(point.date));
    // The line style has no bar to report, so the item becomes a strip 4 wide over the plot's full
    // height, centred on the day: x = 50 gives 48 to 52.
    const QRectF bar = m_style == Style::bars
                           ? geometry.bar(point.date, point.value)
                           : QRectF(x - 2, geometry.plot().top(), 4, geometry.plot().height());
    // Rounds outwards, so the whole-pixel rectangle still covers all of the bar.
    item.rect = bar.toAlignedRect();
    item.selected = m_selected && *m_selected == point;
    return item;
}

} // namespace quillbrook
