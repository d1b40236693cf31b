#include "core/integrations/SentrySnapshot.h"

#include "core/base/Saturating.h"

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
        total += issue.eventsLast24h.value_or(0);
    return saturatingInt64(total);
}

} // namespace quillbrook
