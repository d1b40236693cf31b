/*
 * Buckets the commits by the start of their calendar day, then walks a fixed run of days and looks
 * each one up, so a day without commits still gets an entry with 0.
 */
#include "core/github/DailyCommits.h"

#include "core/base/Calendar.h"
#include "core/github/CommitSummary.h"

#include <map>

namespace quillbrook {

std::vector<DailyCommits> DailyCommits::series(const std::vector<CommitSummary>& commits, int days,
                                               Date endingAt, const Calendar& calendar) {
    std::map<Date, std::int64_t> countByDay;
    for (const CommitSummary& commit : commits) {
        if (const std::optional<Date> date = commit.date())
            ++countByDay[calendar.startOfDay(*date)];
    }

    std::vector<DailyCommits> result;
    if (days <= 0)
        return result;
    result.reserve(static_cast<std::size_t>(days));
    const Date lastDay = calendar.startOfDay(endingAt);
    // With days at 30 the offset runs from -29 to 0, which gives 30 entries and ends on lastDay
    // itself.
    for (int offset = 1 - days; offset <= 0; ++offset) {
        // Taking the start of day again keeps the key exact on days that do not begin at midnight.
        const Date day = calendar.startOfDay(calendar.addingDays(lastDay, offset));
        const auto found = countByDay.find(day);
        result.push_back(DailyCommits{day, found == countByDay.end() ? 0 : found->second});
    }
    return result;
}

} // namespace quillbrook
