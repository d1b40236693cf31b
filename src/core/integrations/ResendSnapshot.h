#pragma once

#include "core/base/Date.h"
#include "core/integrations/ResendDomain.h"
#include "core/integrations/ResendEmail.h"

#include <cstdint>
#include <vector>

namespace quillbrook {

// What the latest e-mails of a Resend account say about deliverability. The four counters
// need not add up to `sampled`: "failed" and "canceled" e-mails, and those without a known
// last event, are counted in none of them.
struct ResendSnapshot {
    std::int64_t sampled = 0;
    // Last event "delivered", "opened" or "clicked".
    std::int64_t delivered = 0;
    std::int64_t bounced = 0;
    std::int64_t complained = 0;
    // Last event "sent", "queued", "scheduled" or "delivery_delayed".
    std::int64_t pending = 0;
    // The failures, in the order of the answer, at most the first ten.
    std::vector<ResendEmail> recent;
    // Empty when the domains could not be read.
    std::vector<ResendDomain> domains;
    Date fetchedAt;

    ResendSnapshot() = default;
    ResendSnapshot(const std::vector<ResendEmail>& emails, std::vector<ResendDomain> domains, Date fetchedAt);

    // (bounced + complained) / sampled; 0 when nothing was sampled.
    double failureRate() const;

    static constexpr std::size_t kMaxRecent = 10;
};

} // namespace quillbrook
