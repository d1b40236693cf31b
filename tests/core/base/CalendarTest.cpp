#include "core/base/Calendar.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(CalendarTest, DayArithmeticAcrossDaylightSaving) {
    const Calendar madrid("Europe/Madrid");
    // 2024-03-31 is 23 hours long in Madrid (clocks go forward at 02:00).
    const Date noon = *parseIso8601("2024-03-31T10:00:00Z"); // 12:00 local
    EXPECT_EQ(formatIso8601(madrid.startOfDay(noon)), "2024-03-30T23:00:00Z");
    EXPECT_EQ(formatIso8601(madrid.addingDays(madrid.startOfDay(noon), 1)), "2024-03-31T22:00:00Z");
    EXPECT_EQ(madrid.hour(noon), 12);
    EXPECT_TRUE(madrid.isSameDay(noon, *parseIso8601("2024-03-30T23:30:00Z")));
    EXPECT_FALSE(madrid.isSameDay(noon, *parseIso8601("2024-03-30T22:30:00Z")));
}

TEST(CalendarTest, UtcAndUnknownZones) {
    const Calendar utc = Calendar::utc();
    const Date date = *parseIso8601("2024-02-29T23:59:59Z");
    EXPECT_EQ(formatIso8601(utc.startOfDay(date)), "2024-02-29T00:00:00Z");
    const Calendar::Day day = utc.day(date);
    EXPECT_EQ(day.year, 2024);
    EXPECT_EQ(day.month, 2);
    EXPECT_EQ(day.day, 29);
    const Calendar unknown("Not/AZone");
    EXPECT_EQ(formatIso8601(unknown.startOfDay(date)), "2024-02-29T00:00:00Z");
}

} // namespace
} // namespace quillbrook
