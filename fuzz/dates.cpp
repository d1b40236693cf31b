// Dates: ISO 8601, UTC days and HTTP dates read from any text and written back, moments of any
// size written as ISO 8601 and UTC days, and day arithmetic in any time zone.
//
// Input: a date text, a time-zone identifier and a number of seconds since 1970, one per line.
#include "core/base/Calendar.h"
#include "core/base/Date.h"
#include "core/transport/HttpDate.h"
#include "support/Fields.h"
#include "support/FuzzChecks.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace quillbrook;

namespace {

// Moments within this many seconds of 1970 are dates of four-digit years, which read back.
constexpr double kFourDigitYears = 253'402'300'799.0; // 9999-12-31T23:59:59Z

void checkWritten(Date date) {
    const std::string iso = formatIso8601(date);
    const std::string day = formatUtcDay(date);
    if (std::fabs(unixSeconds(date)) > kFourDigitYears || unixSeconds(date) < -62'135'596'800.0)
        return; // before year 1 or after 9999: written, not read back
    const auto again = parseIso8601(iso);
    fuzz::check(again && *again == dateFromUnixSeconds(std::floor(unixSeconds(date))), "a written date reads back changed");
    // Compared against the next midnight, not by the difference: for a moment a hair before
    // midnight (say -1e-101 s), a day minus the hair rounds to exactly 86400 s in a double.
    const auto midnight = parseUtcDay(day);
    fuzz::check(midnight && unixSeconds(*midnight) <= unixSeconds(date) &&
                    unixSeconds(date) < unixSeconds(*midnight) + 86400.0,
                "a written UTC day is not the day of the date");
}

void checkCalendar(const Calendar& calendar, Date date) {
    const int hour = calendar.hour(date);
    const int minute = calendar.minute(date);
    fuzz::check(hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59, "a time of day out of range");
    const Date start = calendar.startOfDay(date);
    fuzz::check(start <= date, "a day starts after the date");
    fuzz::check(calendar.isSameDay(start, date), "a day's start is on another day");
    const Calendar::Day day = calendar.day(date);
    fuzz::check(day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31, "a day out of range");
    fuzz::check(calendar.date(day) == start, "a day's midnight is not its start");
    fuzz::check(calendar.addingDays(date, 1) > date && calendar.addingDays(date, -1) < date, "adding days goes the wrong way");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto parts = fuzz::fields(input, 3);

    if (const auto date = parseIso8601(parts[0]))
        checkWritten(*date);
    if (const auto day = parseUtcDay(parts[0]))
        fuzz::check(formatUtcDay(*day) == parts[0], "a UTC day reads back changed");
    if (const auto date = parseHttpDate(parts[0]))
        checkWritten(*date);

    double seconds = 0;
    const auto result = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), seconds);
    if (result.ec != std::errc() || !std::isfinite(seconds))
        return 0;
    const Date date = dateFromUnixSeconds(seconds);
    checkWritten(date);
    // Stored dates come from any double; the calendar is asked about those of plausible years
    // (ICU's own range ends near ±1.8e14 seconds).
    if (std::fabs(seconds) <= kFourDigitYears)
        checkCalendar(Calendar(std::string(parts[1])), date);
    return 0;
}
