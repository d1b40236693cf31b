/*
 * Turns Stripe subscription JSON into monthly recurring revenue per currency, either as it stands
 * now or for each UTC day of a window. Decoding fills plain structs, and monthlyAmount then brings
 * one item's price to a one-month basis. The current summary calls it item by item, while the
 * history works from the per-currency map that monthly() builds with it. Floating point is
 * confined to that single conversion; sums are integers added through addMinorUnits. Grouping goes
 * by currencyKey in sorted containers, which gives the results their ascending currency order.
 */
#include "core/integrations/RecurringRevenue.h"

#include "core/integrations/CurrencyCode.h"
#include "core/integrations/MinorUnits.h"
#include "core/integrations/UtcDays.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace quillbrook {
namespace recurring_revenue_detail {

// A price without "recurring" or "unit_amount" still decodes, with the field left empty;
// monthlyAmount later skips such an item, so a one-off price does not fail its whole subscription.
RecurringRevenue::Item decodeItem(const nlohmann::json& value) {
    json::requireObject(value, "subscription item");
    RecurringRevenue::Item item;
    item.quantity = json::optionalInt(value, "quantity");
    const nlohmann::json& price = json::requireObjectKey(value, "price");
    item.price.unitAmount = json::optionalInt(price, "unit_amount");
    item.price.currency = json::requireString(price, "currency");
    if (const nlohmann::json* recurring = json::optionalKey(price, "recurring")) {
        json::requireObject(*recurring, "recurring");
        item.price.recurring = RecurringRevenue::Item::Price::Recurring{
            json::requireString(*recurring, "interval"), json::optionalInt(*recurring, "interval_count")};
    }
    return item;
}

} // namespace recurring_revenue_detail

bool RecurringRevenue::isLive(std::string_view status) {
    return std::find(liveStatuses.begin(), liveStatuses.end(), status) != liveStatuses.end();
}

std::optional<std::int64_t> RecurringRevenue::monthlyAmount(const Item& item) {
    if (!item.price.unitAmount || !item.price.recurring)
        return std::nullopt;
    const Item::Price::Recurring& recurring = *item.price.recurring;
    // An absent, zero or negative interval count is read as 1, which also keeps the divisor below
    // above zero.
    const double n = recurring.intervalCount && *recurring.intervalCount >= 1
                         ? static_cast<double>(*recurring.intervalCount)
                         : 1.0;
    // The length of one billing period in months: 3 for "month" with a count of 3, 24 / 52 (about
    // 0.46) for "week" with a count of 2. A year is taken as 52 weeks or 365 days.
    double months = 0;
    if (recurring.interval == "month")
        months = n;
    else if (recurring.interval == "year")
        months = n * 12;
    else if (recurring.interval == "week")
        months = (n * 12) / 52;
    else if (recurring.interval == "day")
        months = (n * 12) / 365;
    else
        return std::nullopt;
    // An absent quantity means 1, but an explicit 0 stays 0 and yields an amount of 0, not
    // nullopt, so the item still counts as priced.
    const double quantity = item.quantity ? static_cast<double>(*item.quantity) : 1.0;
    // Rounds once per item, after the division: 2 units of 1200 per year give 2400 / 12 = 200, and
    // 1000 per week gives 1000 / (12 / 52) = 4333.33, so 4333.
    const double amount = std::round((quantity * static_cast<double>(*item.price.unitAmount)) / months);
    // 2^63 is exactly representable; anything at or beyond it (or not finite) does not fit.
    if (!std::isfinite(amount) || amount < -9223372036854775808.0 || amount >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<std::int64_t>(amount);
}

std::map<std::string, std::int64_t> RecurringRevenue::Subscription::monthly() const {
    std::map<std::string, std::int64_t> sums;
    for (const Item& item : items.data) {
        if (const auto amount = monthlyAmount(item)) {
            // A new key starts at 0. An amount of 0 also creates the entry, and history counts a
            // subscription by the presence of that entry.
            std::int64_t& sum = sums[currencyKey(item.price.currency)];
            sum = addMinorUnits(sum, *amount);
        }
    }
    return sums;
}

RecurringRevenue::Subscription RecurringRevenue::Subscription::decode(const nlohmann::json& value) {
    json::requireObject(value, "subscription");
    Subscription subscription;
    subscription.id = json::requireString(value, "id");
    subscription.status = json::requireString(value, "status");
    const nlohmann::json& items = json::requireObjectKey(value, "items");
    for (const nlohmann::json& item : json::requireArrayKey(items, "data"))
        subscription.items.data.push_back(recurring_revenue_detail::decodeItem(item));
    subscription.startDate = json::optionalInt(value, "start_date");
    subscription.endedAt = json::optionalInt(value, "ended_at");
    return subscription;
}

std::vector<RecurringRevenue> RecurringRevenue::summarize(const std::vector<Subscription>& subscriptions) {
    std::map<std::string, RecurringRevenue> byCurrency;
    for (const Subscription& subscription : subscriptions) {
        if (!isLive(subscription.status))
            continue;
        // Reset for each subscription: two items in one currency count it once there, while items
        // in two currencies count it once in each.
        std::set<std::string> seen;
        for (const Item& item : subscription.items.data) {
            const auto amount = monthlyAmount(item);
            if (!amount)
                continue;
            const std::string key = currencyKey(item.price.currency);
            RecurringRevenue& record = byCurrency.try_emplace(key, RecurringRevenue{key, 0, 0}).first->second;
            if (seen.insert(key).second)
                record.subscriptions = addMinorUnits(record.subscriptions, 1);
            record.monthly = addMinorUnits(record.monthly, *amount);
        }
    }
    std::vector<RecurringRevenue> out;
    out.reserve(byCurrency.size());
    for (auto& [key, record] : byCurrency)
        out.push_back(std::move(record));
    return out;
}

std::vector<DailyMRR> RecurringRevenue::history(const std::vector<Subscription>& subscriptions, Date start,
                                                Date end) {
    // Each subscription's monthly map once, not once per day.
    std::vector<std::map<std::string, std::int64_t>> monthlies;
    // Index i here must stay matched to subscriptions[i], so a subscription with no amounts still
    // adds an empty map.
    monthlies.reserve(subscriptions.size());
    std::set<std::string> currencies;
    for (const Subscription& subscription : subscriptions) {
        monthlies.push_back(subscription.monthly());
        for (const auto& [currency, amount] : monthlies.back())
            currencies.insert(currency);
    }

    const std::vector<std::int64_t> window = utcDaysOfWindow(start, end);
    std::vector<DailyMRR> out;
    out.reserve(currencies.size() * window.size());
    // Rows come out grouped by currency, then by day in window order; a day on which nothing
    // counts still gets a row of zeros.
    for (const std::string& currency : currencies) {
        for (const std::int64_t day : window) {
            const std::int64_t cutoff = day + 86400; // the next midnight: the end of this day
            std::int64_t monthly = 0;
            std::int64_t counted = 0;
            for (std::size_t i = 0; i < subscriptions.size(); ++i) {
                const Subscription& subscription = subscriptions[i];
                const auto entry = monthlies[i].find(currency);
                // Without a start date a subscription appears on no day, though summarize may
                // still include it. A start exactly at the cutoff belongs to the next day.
                if (entry == monthlies[i].end() || !subscription.startDate ||
                    *subscription.startDate >= cutoff)
                    continue;
                // An end date overrides the status: with an end at 100000, the day starting at 0
                // counts (cutoff 86400) and the day starting at 86400 does not (cutoff 172800).
                // Without one, today's status is applied to past days too, as the record carries
                // no status history.
                const bool counts =
                    subscription.endedAt ? cutoff <= *subscription.endedAt : isLive(subscription.status);
                if (!counts)
                    continue;
                monthly = addMinorUnits(monthly, entry->second);
                counted = addMinorUnits(counted, 1);
            }
            out.push_back(
                DailyMRR{dateFromUnixSeconds(static_cast<double>(day)), currency, monthly, counted});
        }
    }
    return out;
}

} // namespace quillbrook
