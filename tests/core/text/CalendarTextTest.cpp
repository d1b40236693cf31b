/*
 * Checks weekday numbering, date and time texts, relative times and caseless search against fixed
 * expectations. Locale and time zone are passed explicitly wherever a result depends on them, so
 * the machine's own settings play no part.
 */
#include "core/text/CalendarText.h"

#include "core/base/Calendar.h"
#include "core/text/CaselessMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace calendar_text_test {

TEST(CalendarTextTest, WeekdaysAndTheirOrder) {
    struct Case {
        int year, month, day, weekday;
    };
    // Weekdays count from 1 for Sunday: 1 January 1970 was a Thursday, hence 5. The dates include
    // a leap day and the day before the Unix epoch.
    for (const Case& c : std::vector<Case>{
             {1970, 1, 1, 5}, {2026, 3, 1, 1}, {2000, 2, 29, 3}, {1969, 12, 31, 4}, {2024, 12, 31, 3}})
        EXPECT_EQ(weekdayOf(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(firstWeekday("en_US"), 1);
    EXPECT_EQ(firstWeekday("es_ES"), 2);
    EXPECT_EQ(firstWeekday("en-GB"), 2);
    // Index 1 is Monday and index 3 is Wednesday (X in Spanish), so the names start on Sunday even
    // in locales whose week starts on Monday.
    EXPECT_EQ(veryShortWeekdayNames("en_US")[1], "M");
    EXPECT_EQ(veryShortWeekdayNames("es")[3], "X");
}

TEST(CalendarTextTest, DatesTimesAndRelativeTimes) {
    // Midnight UTC plus 50,700 seconds is 14:05; Madrid is one hour ahead in early March.
    const Date date = Calendar::utc().date({2026, 3, 3}) + Seconds(14 * 3600 + 5 * 60);
    EXPECT_EQ(formatDateSkeleton(date, "EEEdMMM", "en_GB", "UTC"), "Tue, 3 Mar");
    EXPECT_EQ(formatShortTime(date, "en_GB", "UTC"), "14:05");
    EXPECT_EQ(formatShortTime(date, "en_GB", "Europe/Madrid"), "15:05");
    struct Case {
        double secondsBefore;
        const char* locale;
        const char* text;
    };
    // The age is rounded down: 10,860 seconds is still "3 hr. ago".
    for (const Case& c : std::vector<Case>{{30, "en_US", "30 sec. ago"},
                                           {3 * 3600 + 60, "en_US", "3 hr. ago"},
                                           {86400 + 60, "en_US", "yesterday"},
                                           {86400 + 60, "es", "ayer"},
                                           {9 * 86400, "en_US", "last wk."},
                                           {0, "en_US", "now"}})
        EXPECT_EQ(formatRelativeDate(date - Seconds(c.secondsBefore), date, c.locale), c.text)
            << c.secondsBefore;
}

TEST(CalendarTextTest, ContainsIgnoringCase) {
    EXPECT_TRUE(containsIgnoringCase("acme/site", "ACME", "en"));
    EXPECT_TRUE(containsIgnoringCase("acme/site", "", "en"));
    EXPECT_FALSE(containsIgnoringCase("acme/site", "acme/sites", "en"));
}

} // namespace calendar_text_test
} // namespace quillbrook
