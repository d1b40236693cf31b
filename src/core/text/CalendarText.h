#pragma once

#include "core/base/Date.h"

#include <array>
#include <string>

namespace quillbrook {

// Dates and weekdays as a locale writes them (ICU). Locales are identifiers such as "en_US",
// "es" or "en-GB"; one ICU cannot use reads as United States English. Weekdays are numbered 1
// (Sunday) to 7 (Saturday).

// The weekday the locale's weeks start on.
int firstWeekday(const std::string& locale);
// The locale's very short standalone weekday names ("S", "M", …), Sunday first.
std::array<std::string, 7> veryShortWeekdayNames(const std::string& locale);
// The weekday of a civil day of the Gregorian calendar.
int weekdayOf(int year, int month, int day);
// The date in the zone, by an ICU skeleton arranged as the locale arranges it ("EEEdMMM" gives
// "Tue, 3 Mar" in en_GB, "Tue, Mar 3" in en_US).
std::string formatDateSkeleton(Date date, const std::string& skeleton, const std::string& locale,
                               const std::string& timeZoneId);
// Hours and minutes in the zone ("14:05", "2:05 PM").
std::string formatShortTime(Date date, const std::string& locale, const std::string& timeZoneId);
// How long before or after `now` the date lies, in the largest whole unit (years to seconds),
// short units, with day names where the locale has them ("yesterday", "3 hr. ago", "now").
std::string formatRelativeDate(Date date, Date now, const std::string& locale);

} // namespace quillbrook
