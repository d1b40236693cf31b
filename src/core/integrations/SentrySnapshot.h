#pragma once

#include "core/base/Date.h"
#include "core/integrations/SentryIssue.h"

#include <cstdint>
#include <vector>

namespace quillbrook {

// The unresolved issues of one Sentry project, in the order Sentry returned them.
struct SentrySnapshot {
    std::vector<SentryIssue> issues;
    Date fetchedAt;

    // Issues whose level is "error" or "fatal"; an issue without a level counts as an error.
    std::int64_t errors() const;
    // The events of the last 24 hours of every issue added up (an issue without hourly stats adds
    // none); a total beyond 64 bits reads as the nearest limit.
    std::int64_t eventsLast24h() const;
};

} // namespace quillbrook
