#pragma once

#include "core/base/Date.h"

#include <string>

namespace quillbrook {

// The time of day in a locale's standard (medium) time style, with seconds and without a date:
// "3:04:05 PM" in "en_US", "15:04:05" in "es". `locale` is an ICU or BCP 47 identifier;
// `timeZoneId` an Olson identifier (unknown ones read as UTC).
std::string formatTimeOfDay(Date date, const std::string& locale, const std::string& timeZoneId);

// The time of day in a locale's short time style: hours and minutes, no seconds, no date
// ("3:04 PM" in "en_US", "15:04" in "es").
std::string formatShortTimeOfDay(Date date, const std::string& locale, const std::string& timeZoneId);

// The same in the process's default locale and time zone.
std::string formatTimeOfDay(Date date);

// A moment with an abbreviated date and a short time, in the process's time zone: "Dec 14, 2026,
// 3:04 PM" in "en_US", "14 dic 2026, 15:04" in "es".
std::string formatAbbreviatedDateTime(Date date, const std::string& locale);

} // namespace quillbrook
