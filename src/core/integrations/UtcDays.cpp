/*
 * Computes UTC midnights as Unix seconds, and names per-day entries by them.
 */
#include "core/integrations/UtcDays.h"

#include "core/base/Calendar.h"

#include <cmath>
#include <string>

namespace quillbrook {

std::vector<std::int64_t> utcDaysOfWindow(Date start, Date end) {
    std::vector<std::int64_t> days;
    if (!(start < end))
        return days;
    const Calendar utc = Calendar::utc();
    // A window from 100 to 86401 gives 0 and 86400: the first midnight may precede `start`.
    for (Date day = utc.startOfDay(start); day < end; day = utc.addingDays(day, 1))
        days.push_back(std::llround(unixSeconds(day)));
    return days;
}

std::optional<std::int64_t> utcDayStart(std::int64_t unixSeconds) {
    constexpr std::int64_t kDay = 86400;
    std::int64_t days = unixSeconds / kDay;
    // Division rounds toward zero, so times before 1970 need a step back: -1 gives day 0,
    // corrected to -1, hence -86400.
    if (unixSeconds % kDay < 0)
        --days;
    std::int64_t start = 0;
    if (__builtin_mul_overflow(days, kDay, &start))
        return std::nullopt;
    return start;
}

std::string dayEntryId(const std::string& currency, Date day) {
    return currency + "-" + std::to_string(static_cast<long long>(std::floor(unixSeconds(day))));
}

} // namespace quillbrook
