#include "core/integrations/DailyNet.h"

#include "core/integrations/CurrencyCode.h"
#include "core/integrations/MinorUnits.h"
#include "core/integrations/UtcDays.h"

#include <map>
#include <utility>

namespace quillbrook {

std::string DailyNet::id() const {
    return dayEntryId(currency, day);
}

std::vector<DailyNet> DailyNet::series(const std::vector<StripeTransaction>& rows, Date start, Date end) {
    const std::vector<std::int64_t> window = utcDaysOfWindow(start, end);
    const std::int64_t first = window.empty() ? 0 : window.front();
    const std::int64_t last = window.empty() ? -1 : window.back();

    // Sums per currency and day (Unix seconds of the day's midnight). A currency with rows only
    // outside the window still gets its row of zero days; those rows add nothing.
    std::map<std::string, std::map<std::int64_t, std::int64_t>> buckets;
    for (const StripeTransaction& row : rows) {
        if (!row.isCounted())
            continue;
        std::map<std::int64_t, std::int64_t>& days = buckets[currencyKey(row.currency)];
        const std::optional<std::int64_t> day = utcDayStart(row.created);
        if (!day || window.empty() || *day < first || *day > last)
            continue;
        std::int64_t& sum = days[*day];
        sum = addMinorUnits(sum, row.net);
    }

    std::vector<DailyNet> out;
    out.reserve(buckets.size() * window.size());
    for (const auto& [currency, days] : buckets) {
        for (const std::int64_t day : window) {
            const auto found = days.find(day);
            out.push_back(DailyNet{dateFromUnixSeconds(static_cast<double>(day)), currency,
                                   found == days.end() ? 0 : found->second});
        }
    }
    return out;
}

} // namespace quillbrook
