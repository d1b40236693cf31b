/*
 * Tallies a list of e-mails by last event in one pass at construction, from which the failure rate
 * is later derived.
 */
#include "core/integrations/ResendSnapshot.h"

#include <utility>

namespace quillbrook {

ResendSnapshot::ResendSnapshot(const std::vector<ResendEmail>& emails, std::vector<ResendDomain> domainList,
                               Date fetched)
    : sampled(static_cast<std::int64_t>(emails.size())), domains(std::move(domainList)), fetchedAt(fetched) {
    for (const ResendEmail& email : emails) {
        if (email.lastEvent) {
            const std::string& event = *email.lastEvent;
            if (event == "delivered" || event == "opened" || event == "clicked")
                ++delivered;
            else if (event == "bounced")
                ++bounced;
            else if (event == "complained")
                ++complained;
            else if (event == "sent" || event == "queued" || event == "scheduled" ||
                     event == "delivery_delayed")
                ++pending;
        }
        // Separate from the counters: "failed" and "canceled" e-mails can be listed here though no
        // counter includes them, and counting goes on once the list is full.
        if (email.isFailure() && recent.size() < kMaxRecent)
            recent.push_back(email);
    }
}

double ResendSnapshot::failureRate() const {
    if (sampled == 0)
        return 0;
    // With 100 sampled, 2 bounced and 1 complained this gives 0.03.
    return static_cast<double>(bounced + complained) / static_cast<double>(sampled);
}

} // namespace quillbrook
