/*
 * Checks the locale-aware date and number formatters against exact strings in English, Spanish and
 * Mexican Spanish. Dates start from one fixed instant, and relative dates are handed their own
 * now, so the results don't depend on when the tests run. The first test changes the time zone of
 * the whole process and restores it at its end; the last one passes locale names that can't be
 * used.
 */
#include "core/text/LocaleFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace quillbrook {
namespace {

// 2024-06-03 00:30:00 UTC: still 2 June west of Greenwich.
const Date kJustAfterMidnight = dateFromUnixSeconds(1'717'374'600.0);

TEST(LocaleFormatsTest, UtcFormsShowTheUtcDayWhateverTheLocalZone) {
    const char* saved = std::getenv("TZ");
    setenv("TZ", "America/Los_Angeles", 1);
    // The C library rereads TZ here. In Los Angeles the instant is 17:30 on 2 June, so a formatter
    // that used local time would write "Jun 2" and fail.
    tzset();
    struct Case {
        const char* locale;
        std::string dateTime;
        std::string dayTitle;
    };
    for (const Case& c : {Case{"en", "6/3/24, 12:30\u202FAM", "Jun 3"}, Case{"es", "3/6/24, 0:30", "3 jun"},
                          Case{"es-MX", "03/06/24, 00:30", "3 jun"}}) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(formatUtcDateTime(kJustAfterMidnight, c.locale), c.dateTime);
        EXPECT_EQ(formatUtcDayTitle(kJustAfterMidnight, c.locale), c.dayTitle);
    }
    if (saved)
        setenv("TZ", saved, 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(LocaleFormatsTest, RelativeDatesUseTheLargestWholeUnitAgainstTheGivenNow) {
    const Date now = kJustAfterMidnight;
    struct Case {
        double secondsBefore;
        const char* locale;
        std::string text;
    };
    // Units are cut down, not rounded: 5 * 60 + 59 is 359 seconds and reads as 5 minutes. A
    // negative offset puts the date after now, hence "in 2 hr.".
    for (const Case& c :
         {Case{0, "en", "now"}, Case{42, "en", "42 sec. ago"}, Case{5 * 60 + 59, "en", "5 min. ago"},
          Case{3 * 3600, "en", "3 hr. ago"}, Case{86400 + 5, "en", "yesterday"},
          Case{3 * 86400, "en", "3 days ago"}, Case{-2 * 3600, "en", "in 2 hr."}, Case{86400, "es", "ayer"},
          Case{5 * 60, "es", "hace 5 min"}}) {
        SCOPED_TRACE(std::to_string(c.secondsBefore) + " " + c.locale);
        EXPECT_EQ(formatRelativeDateShort(now - Seconds(c.secondsBefore), now, c.locale), c.text);
    }
}

// Spanish leaves a whole part of four digits ungrouped, and NaN is written as zero percent.
TEST(LocaleFormatsTest, NumbersFollowTheLocale) {
    EXPECT_EQ(formatCompactNumber(950, "en"), "950");
    EXPECT_EQ(formatCompactNumber(1'234'567, "en"), "1.2M");
    EXPECT_EQ(formatCompactNumber(1'234'567, "es"), "1,2\u00a0M");
    EXPECT_EQ(formatCompactNumber(12'300, "en"), "12K");
    EXPECT_EQ(formatPercent(0.05, "en"), "5.0%");
    EXPECT_EQ(formatPercent(0.05, "es"), "5,0\u00a0%");
    EXPECT_EQ(formatPercent(0.0123, "en", 2), "1.23%");
    EXPECT_EQ(formatPercent(std::nan(""), "en"), "0.0%");
    EXPECT_EQ(formatDecimal(1234.5, "en", 1), "1,234.5");
    EXPECT_EQ(formatDecimal(1234.5, "es", 1), "1234,5");
}

TEST(LocaleFormatsTest, UnusableLocalesWriteUnitedStatesEnglish) {
    EXPECT_EQ(formatPercent(0.5, "aaaaaaaaaaaa"), "50.0%");
    EXPECT_EQ(formatUtcDayTitle(kJustAfterMidnight, ""), "Jun 3");
}

} // namespace
} // namespace quillbrook
