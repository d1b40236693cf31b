#pragma once

#include "core/base/Date.h"
#include "core/integrations/DailyMRR.h"
#include "core/integrations/DailyNet.h"
#include "core/integrations/PaymentTotals.h"
#include "core/integrations/RecurringRevenue.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quillbrook {

// One read of a Stripe account over a 30-day window.
struct StripeSnapshot {
    std::vector<PaymentTotals> totals; // per currency with a counted row, ascending
    std::vector<DailyNet> daily;       // per currency ascending, one entry per day of the window
    // Current MRR per currency; absent when the subscription list could not be read.
    std::optional<std::vector<RecurringRevenue>> recurring;
    std::vector<DailyMRR> recurringHistory; // empty when the subscription list could not be read
    // Customers created in the window; absent when the customer list could not be read.
    std::optional<std::int64_t> newCustomers;
    Date start; // inclusive, whole second
    Date end;   // exclusive, whole second
    bool testMode = false;
    Date fetchedAt;

    friend bool operator==(const StripeSnapshot&, const StripeSnapshot&) = default;
};

} // namespace quillbrook
