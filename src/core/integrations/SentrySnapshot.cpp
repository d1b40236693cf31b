#include "core/integrations/SentrySnapshot.h"

#include <limits>

namespace quillbrook {

std::int64_t SentrySnapshot::errors() const {
    std::int64_t result = 0;
    for (const SentryIssue& issue : issues) {
        if (!issue.level || *issue.level == "error" || *issue.level == "fatal")
            ++result;
    }
    return result;
}

std::int64_t SentrySnapshot::eventsLast24h() const {
    // The counts come from the provider and may be anything within 64 bits: add them exactly
    // in 128 bits and show the nearest limit when the total does not fit.
    __int128 total = 0;
    for (const SentryIssue& issue : issues)
        total += issue.events();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (total > kMax)
        return kMax;
    if (total < kMin)
        return kMin;
    return static_cast<std::int64_t>(total);
}

} // namespace quillbrook
