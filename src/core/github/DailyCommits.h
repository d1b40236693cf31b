#pragma once

#include "core/base/Date.h"

#include <cstdint>
#include <vector>

namespace quillbrook {

class Calendar;
struct CommitSummary;

// The number of commits on one calendar day. Identity: `day`.
struct DailyCommits {
    // The first instant of the day in the calendar that built the series.
    Date day;
    std::int64_t count = 0;

    bool operator==(const DailyCommits&) const = default;

    // Exactly `days` entries (none for 0 or less), oldest first, the last one the day of `endingAt`
    // in `calendar`. Each counts the commits dated on that day; undated commits count nowhere.
    static std::vector<DailyCommits> series(const std::vector<CommitSummary>& commits, int days,
                                            Date endingAt, const Calendar& calendar);
};

} // namespace quillbrook
