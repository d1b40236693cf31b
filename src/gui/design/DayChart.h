#pragma once

#include "core/base/Calendar.h"
#include "gui/design/DayChartPoint.h"
#include "gui/design/DayChartScale.h"
#include "gui/design/PaintedItems.h"

#include <QLocale>
#include <QWidget>

#include <optional>
#include <vector>

class QVariantAnimation;

namespace quillbrook {

// The panel's one chart: one number per calendar day as bars or as a line, with a dashed rule and
// a card for the day under the pointer. It sets no height of its own; the caller gives it one.
class DayChart : public QWidget, public PaintedItems {
    Q_OBJECT

public:
    enum class Style { bars, line };

    static constexpr double kTopInset = 34;
    static constexpr int kFadeMilliseconds = 120;

    explicit DayChart(Style style, QWidget* parent = nullptr);

    // New points keep the selection: the rule and card stay on the stored point until the
    // pointer moves again.
    void setPoints(std::vector<DayChartPoint> points);
    const std::vector<DayChartPoint>& points() const { return m_points; }
    Style style() const { return m_style; }
    const std::optional<DayChartPoint>& selected() const { return m_selected; }
    // The calendar whose days the chart plots (the system's time zone unless set).
    void setCalendar(const Calendar& calendar);
    // The locale its days and numbers are written in: the owner's (the model's locale, so the
    // axes read as the page's other figures); the language's own until set.
    void setLocale(const QLocale& locale);

    // What a pointer does: a position in the chart's coordinates, and leaving the chart.
    void hoverAt(double x);
    void clearHover();

    // The geometry of the current size and points.
    DayChartScale scale() const;
    // The opacity of point `index`'s bar as drawn once any fade has ended.
    double barOpacity(std::size_t index) const;
    // The hover card's rectangle for the selected point, or nothing.
    std::optional<QRectF> cardRect() const;
    // The axis label of a day in the current language: "5 Mar" or "Mar 5" as the locale orders them.
    static QString dayLabel(Date date, const Calendar& calendar, const QLocale& locale);
    static QString valueLabel(double value, const QLocale& locale);

    // Each day is an item for screen readers: its day and value, the hover card's texts, and
    // whether it is the day shown on the card.
    QAccessible::Role paintedItemsRole() const override { return QAccessible::Chart; }
    int paintedItemCount() const override { return static_cast<int>(m_points.size()); }
    Item paintedItem(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void select(std::optional<DayChartPoint> point);
    QRectF plotRect() const;
    QSizeF cardSize(const DayChartPoint& point) const;
    void paintCard(QPainter& painter, const DayChartPoint& point, const QRectF& rect) const;

    Style m_style;
    std::vector<DayChartPoint> m_points;
    std::optional<DayChartPoint> m_selected;
    std::optional<DayChartPoint> m_previous;
    Calendar m_calendar;
    QLocale m_locale;
    QVariantAnimation* m_fade;
    double m_fadeProgress = 1.0;
};

} // namespace quillbrook
