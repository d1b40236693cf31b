#pragma once

#include "core/base/Date.h"
#include "core/integrations/StripeTransaction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillbrook {

// The net of one currency on one UTC day, in minor units.
struct DailyNet {
    Date day;             // midnight UTC at the start of the day
    std::string currency; // upper case
    std::int64_t net = 0;

    // "USD-1718841600": the currency and the day's Unix seconds.
    std::string id() const;

    // For each currency with a counted row (ascending), one entry per UTC day from the day of
    // `start` while before `end`, 0 on days without rows. Rows on days outside that range add
    // nothing. Throws IntegrationError `overflow` when a day's sum leaves the 64-bit range.
    static std::vector<DailyNet> series(const std::vector<StripeTransaction>& rows, Date start, Date end);

    friend bool operator==(const DailyNet&, const DailyNet&) = default;
};

} // namespace quillbrook
