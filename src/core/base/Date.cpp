/*
 * Converts between ISO 8601 text and dates. Parsing passes one cursor, `pos`, through small
 * readers that step over what they accept, and the public parsers then refuse text left over.
 * Calendar days become a count of days since 1970-01-01 in daysFromCivil; formatting goes back
 * through utcFields, which limits the date to the written range, and civilFromDays.
 */
#include "core/base/Date.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quillbrook {
namespace date_detail {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years here begin in March, so the leap day is the last day of its year, and January and
    // February count with the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // From March on, month lengths repeat 31, 30, 31, 30, 31, which is 153 days per five months; 1
    // May gives (153 * 2 + 2) / 5 = 61, the days of March and April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDay {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

CivilDay civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. On the era's last day, 146096, this is (146096 -
    // 100 + 4 - 1) / 365 = 399; without the final term it would be 400, one year too many.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

bool isLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    // A failed read leaves `pos` and `out` as they were.
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

// Steps over `c` only when it comes next, so a caller can try several characters at the same
// place.
bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Reads "yyyy-MM-dd" at `pos` and returns the days since the Unix epoch.
std::optional<std::int64_t> readDay(std::string_view text, std::size_t& pos) {
    int year = 0, month = 0, day = 0;
    if (!readDigits(text, pos, 4, year) || !expect(text, pos, '-') || !readDigits(text, pos, 2, month) ||
        !expect(text, pos, '-') || !readDigits(text, pos, 2, day))
        return std::nullopt;
    // The month is tested before daysInMonth, which uses it as a table index. 2023-02-29 fails
    // here because that month has 28 days.
    if (month < 1 || month > 12 || day < 1 || static_cast<unsigned>(day) > daysInMonth(year, month))
        return std::nullopt;
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

} // namespace date_detail

std::optional<UnixInstant> parseIso8601Instant(std::string_view text) {
    using namespace date_detail;
    std::size_t pos = 0;
    const auto days = readDay(text, pos);
    if (!days || !(expect(text, pos, 'T') || expect(text, pos, 't')))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (!readDigits(text, pos, 2, hour) || !expect(text, pos, ':') || !readDigits(text, pos, 2, minute) ||
        !expect(text, pos, ':') || !readDigits(text, pos, 2, second))
        return std::nullopt;
    // Second 60 is let through for leap seconds and runs into the next minute: 23:59:60 gives the
    // same count as 00:00:00 of the next day.
    if (hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::int32_t nanoseconds = 0;
    if (expect(text, pos, '.')) {
        // ".123" adds 100,000,000 + 20,000,000 + 3,000,000. After nine digits the scale is 0, so
        // later digits are read but add nothing.
        std::int32_t scale = 100'000'000;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            nanoseconds += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
    }
    int offsetSeconds = 0;
    if (expect(text, pos, 'Z') || expect(text, pos, 'z')) {
        // UTC
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int oh = 0, om = 0;
        if (!readDigits(text, pos, 2, oh))
            return std::nullopt;
        // The colon is optional, so the result is ignored: "+02:00" and "+0200" read alike.
        expect(text, pos, ':');
        if (!readDigits(text, pos, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offsetSeconds = sign * (oh * 3600 + om * 60);
    } else {
        return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;
    // The offset is how far local time is ahead of UTC, so it is subtracted: 12:30 at +02:00 is
    // 10:30 UTC.
    return UnixInstant{*days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds, nanoseconds};
}

std::optional<Date> parseIso8601(std::string_view text) {
    const auto instant = parseIso8601Instant(text);
    if (!instant)
        return std::nullopt;
    // Near today's dates a double moves in steps of about 0.24 microseconds, so the last
    // nanosecond digits are lost here.
    return dateFromUnixSeconds(static_cast<double>(instant->seconds) + instant->nanoseconds / 1e9);
}

namespace date_detail {

struct UtcFields {
    CivilDay day;
    int hour, minute, second;
};

// The dates written: years 0000 to 9999, the four-digit years of ISO 8601. Stored dates are
// unbounded doubles; one outside (or not a number) is written as the nearest end of the range
// rather than converted to an integer it does not fit.
constexpr double kFirstWrittenSecond = -62'167'219'200.0; // 0000-01-01T00:00:00Z
constexpr double kLastWrittenSecond = 253'402'300'799.0;  // 9999-12-31T23:59:59Z

UtcFields utcFields(Date date) {
    const double unclamped = std::floor(unixSeconds(date));
    // NaN is tested first because std::clamp would hand it back, and casting it to an integer is
    // undefined.
    const double seconds = std::isnan(unclamped)
                               ? kFirstWrittenSecond
                               : std::clamp(unclamped, kFirstWrittenSecond, kLastWrittenSecond);
    auto whole = static_cast<std::int64_t>(seconds);
    std::int64_t days = whole / 86400;
    std::int64_t rest = whole % 86400;
    // Moves a negative remainder into the day before: -1 becomes day -1 with 86399 seconds left,
    // which is 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    return {civilFromDays(days), static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60),
            static_cast<int>(rest % 60)};
}

} // namespace date_detail

std::string formatIso8601(Date date) {
    const date_detail::UtcFields f = date_detail::utcFields(date);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<long long>(f.day.year), f.day.month, f.day.day, f.hour, f.minute, f.second);
    return buffer;
}

std::string formatUtcDay(Date date) {
    const date_detail::UtcFields f = date_detail::utcFields(date);
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", static_cast<long long>(f.day.year), f.day.month,
                  f.day.day);
    return buffer;
}

std::optional<Date> parseUtcDay(std::string_view text) {
    std::size_t pos = 0;
    const auto days = date_detail::readDay(text, pos);
    if (!days || pos != text.size())
        return std::nullopt;
    return dateFromUnixSeconds(static_cast<double>(*days) * 86400.0);
}

} // namespace quillbrook
