/*
 * Tests the day chart in two layers. The scale tests use plain numbers and a UTC calendar to check
 * how dates and values become positions, ticks, bars and the hover card's place. The widget tests
 * then drive a real chart by pointer position and read back its selection, opacities and
 * accessible items. They take their x positions from the chart's own scale, so they hold whatever
 * its insets are, but such a position must be computed after the size and points it depends on are
 * set.
 */
#include "gui/design/DayChart.h"
#include "gui/design/DayChartScale.h"

#include "app/design/Palette.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Day 0 is 1 March 2024, so day(4) is 5 March; hours moves the time within or past that day.
Date day(int n, double hours = 0) {
    // 2024-03-01T00:00:00Z plus n days.
    return dateFromUnixSeconds(1709251200.0 + n * 86400.0 + hours * 3600.0);
}

// Everything but the day and value is derived from them or fixed, so two calls with the same
// arguments give equal points. The selection tests rely on that.
DayChartPoint point(int n, double value) {
    return {
        day(n), value, Palette::accent(), QStringLiteral("Day %1").arg(n), {QStringLiteral("%1").arg(value)}};
}

// The result is an index into the list as given, which needn't be sorted. Noon on day 1 is 12
// hours from both day 1 and day 2, and the tie goes to whichever is listed first.
TEST(DayChartScaleTest, NearestDatePrefersTheEarlierOfTwoEquallyNear) {
    const std::vector<Date> dates = {day(2), day(1), day(3)};
    EXPECT_EQ(DayChartScale::nearest(dates, day(1, 12)), 0u); // day 2 comes first in the list
    EXPECT_EQ(DayChartScale::nearest({day(1), day(2)}, day(1, 12)), 0u);
    EXPECT_EQ(DayChartScale::nearest(dates, day(3, 1)), 2u);
    EXPECT_EQ(DayChartScale::nearest({}, day(1)), std::nullopt);
}

// The first argument says whether this bar is selected, the second whether anything is: bars rest
// at 0.6, and a selection raises its own bar to 1 and dims the others to 0.3.
TEST(DayChartScaleTest, BarOpacities) {
    EXPECT_DOUBLE_EQ(DayChartScale::barOpacity(false, false), 0.6);
    EXPECT_DOUBLE_EQ(DayChartScale::barOpacity(true, true), 1.0);
    EXPECT_DOUBLE_EQ(DayChartScale::barOpacity(false, true), 0.3);
}

// The range is first widened to take in zero, then to whole steps: 12 to 18 becomes 0 to 18, and
// steps of 10 end at 20. An empty range, 0 to 0, still gets an axis from 0 to 1.
TEST(DayChartScaleTest, AboutThreeRoundTicksAlwaysIncludingZero) {
    struct Case {
        double low;
        double high;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {0, 100, {0, 50, 100}}, {0, 87, {0, 50, 100}}, {-40, 90, {-100, 0, 100}},
        {0, 0, {0, 0.5, 1}},    {12, 18, {0, 10, 20}}, {-5, -1, {-5, -2.5, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayChartScale::niceTicks(c.low, c.high, 3), c.ticks) << c.low << "…" << c.high;
    }
}

// The last point is at 15:00 on day 20 and fills that day, so the domain ends at day 21 and 210
// pixels give 10 per day. A bar takes 6 of those 10 and is centred on noon, whatever the point's
// hour: day 3 at 05:00 lands at 35. Day 21 is the end of the domain and gets no tick.
TEST(DayChartScaleTest, EachPointFillsItsCalendarDayAndTicksEverySevenDays) {
    const DayChartScale scale({day(0), day(20, 15)}, {5, 10}, Calendar::utc(), QRectF(0, 0, 210, 100));
    EXPECT_EQ(scale.domainStart(), day(0));
    EXPECT_EQ(scale.domainEnd(), day(21));
    EXPECT_DOUBLE_EQ(scale.x(day(1)), 10);
    EXPECT_EQ(scale.dayCentre(day(20, 15)), day(20, 12));
    const QRectF bar = scale.bar(day(3, 5), 10);
    EXPECT_NEAR(bar.center().x(), 35, 1e-9);
    EXPECT_NEAR(bar.width(), 6, 1e-9);
    EXPECT_NEAR(bar.bottom(), scale.y(0), 1e-9);
    EXPECT_EQ(scale.xTicks(), (std::vector<Date>{day(0), day(7), day(14)}));
    EXPECT_EQ(scale.date(105), day(10, 12));
    const DayChartScale empty({}, {}, Calendar::utc(), QRectF(0, 0, 210, 100));
    EXPECT_FALSE(empty.date(50).has_value());
}

// The card is centred on x with its bottom 6 above the given y: 200 - 40 = 160 and 44 - 6 - 30 =
// 8. With y at 34 the top would be -2 and is held at 0; near the sides the card is pushed back
// between 0 and the chart's width of 400.
TEST(DayChartScaleTest, CardStaysInsideTheChartSideways) {
    const QSizeF card(80, 30);
    EXPECT_EQ(DayChartScale::cardRect(card, 200, 44, 400), QRectF(160, 8, 80, 30));
    EXPECT_EQ(DayChartScale::cardRect(card, 200, 34, 400).top(), 0); // never above the chart's top
    EXPECT_EQ(DayChartScale::cardRect(card, 10, 34, 400).left(), 0);
    EXPECT_EQ(DayChartScale::cardRect(card, 395, 34, 400).right(), 400);
}

class DayChartWidgetTest : public ::testing::Test {
protected:
    // The chart is left without a size on purpose: the first test hovers in that state, and the
    // others call resize before they hover.
    DayChartWidgetTest() : chart(DayChart::Style::bars) {
        chart.setCalendar(Calendar::utc());
        chart.setPoints({point(0, 5), point(1, -3), point(2, 8)});
    }
    // Reads the scale afresh on each call, since new points or a new size move every day.
    double xOf(int n) const {
        const DayChartScale scale = chart.scale();
        return scale.x(scale.dayCentre(day(n)));
    }
    DayChart chart;
};

TEST_F(DayChartWidgetTest, HoverBeforeLayoutChangesNothing) {
    chart.hoverAt(10);
    EXPECT_FALSE(chart.selected().has_value());
}

TEST_F(DayChartWidgetTest, HoverSelectsTheDayUnderThePointerAndLeavingClears) {
    chart.resize(400, 200);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(chart.barOpacity(i), 0.6);
    // A few pixels off the day's centre, since the pointer needn't be exactly on it.
    chart.hoverAt(xOf(1) + 5);
    ASSERT_TRUE(chart.selected().has_value());
    EXPECT_EQ(*chart.selected(), point(1, -3));
    EXPECT_DOUBLE_EQ(chart.barOpacity(1), 1.0);
    EXPECT_DOUBLE_EQ(chart.barOpacity(0), 0.3);
    ASSERT_TRUE(chart.cardRect().has_value());
    EXPECT_NEAR(chart.cardRect()->top(), std::max(DayChart::kTopInset - 6 - chart.cardRect()->height(), 0.0),
                1e-9);
    chart.clearHover();
    EXPECT_FALSE(chart.selected().has_value());
    EXPECT_DOUBLE_EQ(chart.barOpacity(2), 0.6);
}

// A bar counts as selected when its point equals the selected one, not by its index, so duplicates
// light up together.
TEST_F(DayChartWidgetTest, EqualPointsAreBothSelected) {
    chart.setPoints({point(0, 5), point(0, 5), point(1, 2)});
    chart.resize(400, 200);
    chart.hoverAt(xOf(0));
    EXPECT_DOUBLE_EQ(chart.barOpacity(0), 1.0);
    EXPECT_DOUBLE_EQ(chart.barOpacity(1), 1.0);
    EXPECT_DOUBLE_EQ(chart.barOpacity(2), 0.3);
}

// The selection is a copy of the point, so it outlives the list it came from: day 2 stays selected
// though the chart now holds only day 0.
TEST_F(DayChartWidgetTest, NewPointsKeepTheStoredSelection) {
    chart.resize(400, 200);
    chart.hoverAt(xOf(2));
    chart.setPoints({point(0, 1)});
    ASSERT_TRUE(chart.selected().has_value());
    EXPECT_EQ(*chart.selected(), point(2, 8));
}

TEST_F(DayChartWidgetTest, EmptyChartNeverSelects) {
    chart.setPoints({});
    chart.resize(400, 200);
    chart.hoverAt(200);
    EXPECT_FALSE(chart.selected().has_value());
}

// The axes write days and numbers as the locale the owner gives, the user's region included.
TEST(DayChartLabelTest, LabelsFollowTheGivenLocale) {
    const struct {
        const char* locale;
        const char* value;
        const char* day;
    } cases[] = {
        {"en_US", "1,234.5", "Mar 5"},
        {"en_GB", "1,234.5", "5 Mar"},
        {"de_DE", "1.234,5", "5 März"},
        {"es_ES", "1234,5", "5 mar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(DayChart::valueLabel(1234.5, locale), QString::fromUtf8(c.value));
        EXPECT_EQ(DayChart::valueLabel(50, locale), QStringLiteral("50"));
        EXPECT_EQ(DayChart::dayLabel(day(4), Calendar::utc(), locale), QString::fromUtf8(c.day));
    }
}

// Items follow the order of the points and are named "day: value", here with the labels of the
// "en" locale though the test sets none. The state and the count are read again through the same
// chart interface after hovering and after setPoints, so they have to follow the chart and not a
// snapshot.
TEST_F(DayChartWidgetTest, EachDayIsAnItemForScreenReaders) {
    chart.resize(400, 200);
    chart.show();
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->role(), QAccessible::Chart);
    ASSERT_EQ(whole->childCount(), 3);
    for (int index = 0; index < 3; ++index) {
        QAccessibleInterface* item = whole->child(index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(whole->indexOfChild(item), index);
        EXPECT_EQ(item->parent(), whole);
        EXPECT_EQ(item->text(QAccessible::Name),
                  DayChart::dayLabel(day(index), Calendar::utc(), QLocale(QStringLiteral("en"))) +
                      QStringLiteral(": ") +
                      DayChart::valueLabel(chart.points()[static_cast<std::size_t>(index)].value,
                                           QLocale(QStringLiteral("en"))));
        EXPECT_TRUE(item->text(QAccessible::Description).startsWith(QStringLiteral("Day %1").arg(index)));
        EXPECT_FALSE(item->state().selected);
        EXPECT_FALSE(item->rect().isEmpty());
    }
    chart.hoverAt(xOf(1) + 5);
    EXPECT_TRUE(whole->child(1)->state().selected);
    EXPECT_FALSE(whole->child(0)->state().selected);
    // Fewer points, fewer items.
    chart.setPoints({point(0, 5)});
    EXPECT_EQ(whole->childCount(), 1);
}

} // namespace
} // namespace quillbrook
