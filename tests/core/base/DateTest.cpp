#include "core/base/Date.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quillbrook {
namespace {

TEST(DateTest, ParsesIso8601Forms) {
    struct Case {
        const char* text;
        std::optional<double> unix;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0.0},
        {"2001-01-01T00:00:00Z", kReferenceDateUnixSeconds},
        {"2024-02-29T12:30:15Z", 1709209815.0},
        {"2024-02-29T12:30:15.250Z", 1709209815.25},
        {"2024-02-29T14:30:15+02:00", 1709209815.0},
        {"2024-02-29T07:30:15-0500", 1709209815.0},
        {"2023-02-29T12:30:15Z", std::nullopt},
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-01-01", std::nullopt},
        {"2024-01-01T00:00:00", std::nullopt},
        {"2024-01-01T00:00:00Zjunk", std::nullopt},
        {"2024-01-01T24:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = parseIso8601(c.text);
        ASSERT_EQ(parsed.has_value(), c.unix.has_value()) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(unixSeconds(*parsed), *c.unix) << c.text;
        }
    }
}

TEST(DateTest, FormatsUtcForms) {
    const Date date = dateFromUnixSeconds(1709209815.75);
    EXPECT_EQ(formatIso8601(date), "2024-02-29T12:30:15Z");
    EXPECT_EQ(formatUtcDay(date), "2024-02-29");
    EXPECT_EQ(formatUtcDay(dateFromUnixSeconds(-1)), "1969-12-31");
    ASSERT_TRUE(parseUtcDay("2024-02-29"));
    EXPECT_DOUBLE_EQ(unixSeconds(*parseUtcDay("2024-02-29")), 1709164800.0);
    EXPECT_FALSE(parseUtcDay("2024-2-29"));
}

TEST(DateTest, DatesBeyondFourDigitYearsAreWrittenAsTheNearestEnd) {
    // Stored dates are unbounded doubles; 1e300 seconds does not fit a 64-bit integer.
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        {1e300, "9999-12-31T23:59:59Z"},
        {253'402'300'800.0, "9999-12-31T23:59:59Z"},
        {-1e300, "0000-01-01T00:00:00Z"},
        {INFINITY, "9999-12-31T23:59:59Z"},
        {-INFINITY, "0000-01-01T00:00:00Z"},
        {NAN, "0000-01-01T00:00:00Z"},
        {253'402'300'799.0, "9999-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatIso8601(dateFromUnixSeconds(c.seconds)), c.expected) << c.seconds;
        EXPECT_EQ(formatUtcDay(dateFromUnixSeconds(c.seconds)), std::string(c.expected).substr(0, 10))
            << c.seconds;
    }
}

TEST(DateTest, ReferenceSecondsRoundTrip) {
    EXPECT_DOUBLE_EQ(referenceSeconds(dateFromReferenceSeconds(12.5)), 12.5);
    EXPECT_DOUBLE_EQ(unixSeconds(dateFromReferenceSeconds(0)), kReferenceDateUnixSeconds);
}

} // namespace
} // namespace quillbrook
