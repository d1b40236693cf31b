#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// A point in time with sub-second precision, kept as seconds on the system clock.
using Seconds = std::chrono::duration<double>;
using Date = std::chrono::time_point<std::chrono::system_clock, Seconds>;

// Seconds between the Unix epoch and 2001-01-01T00:00:00Z, the epoch of stored dates.
inline constexpr double kReferenceDateUnixSeconds = 978307200.0;

inline Date dateFromUnixSeconds(double seconds) {
    return Date(Seconds(seconds));
}
inline double unixSeconds(Date date) {
    return date.time_since_epoch().count();
}

// Stored records keep dates as seconds since 2001-01-01.
inline Date dateFromReferenceSeconds(double seconds) {
    return Date(Seconds(seconds + kReferenceDateUnixSeconds));
}
inline double referenceSeconds(Date date) {
    return unixSeconds(date) - kReferenceDateUnixSeconds;
}

inline Date currentDate() {
    return std::chrono::time_point_cast<Seconds>(std::chrono::system_clock::now());
}

// ISO 8601 date-time in UTC or with an offset: "2024-05-01T12:30:00Z", "2024-05-01T12:30:00.123+02:00".
// Returns nothing for anything else (no date-only forms, no out-of-range fields).
std::optional<Date> parseIso8601(std::string_view text);

// An instant counted exactly: whole seconds since the Unix epoch plus a fraction of a second.
// `seconds` is the floor of the instant, so `nanoseconds` is never negative.
struct UnixInstant {
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0; // 0…999,999,999
};

// The same forms as parseIso8601, read without rounding (fraction digits past the ninth are cut).
std::optional<UnixInstant> parseIso8601Instant(std::string_view text);

// "2024-05-01T12:30:00Z" (whole seconds, UTC). Dates before year 0 or after year 9999 (and
// values that are not numbers) are written as the nearest end of that range.
std::string formatIso8601(Date date);

// "yyyy-MM-dd" of the UTC day that holds the date, within the same range.
std::string formatUtcDay(Date date);

// Midnight UTC of a "yyyy-MM-dd" day; nothing for anything else.
std::optional<Date> parseUtcDay(std::string_view text);

} // namespace quillbrook
