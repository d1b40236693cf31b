#pragma once

#include "core/base/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// Provider days are days of the Gregorian calendar in UTC.

// The midnights UTC from the day that holds `start` while before `end`, as Unix seconds.
// A window whose end is not on a midnight therefore has one day more than its whole days.
std::vector<std::int64_t> utcDaysOfWindow(Date start, Date end);

// Unix seconds of the midnight UTC at or before `unixSeconds`; nothing when it is out of range.
std::optional<std::int64_t> utcDayStart(std::int64_t unixSeconds);

// "<currency>-<Unix seconds of day>", the identity of per-day entries.
std::string dayEntryId(const std::string& currency, Date day);

} // namespace quillbrook
