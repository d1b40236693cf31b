#pragma once

#include "core/base/Date.h"
#include "core/integrations/DailyMRR.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The current monthly recurring revenue (MRR) of one currency, with the Stripe subscription
// records it is computed from.
struct RecurringRevenue {
    // One subscription item; only its price matters here.
    struct Item {
        struct Price {
            struct Recurring {
                std::string interval; // "day", "week", "month", "year"
                std::optional<std::int64_t> intervalCount;
                friend bool operator==(const Recurring&, const Recurring&) = default;
            };
            std::optional<std::int64_t> unitAmount; // minor units
            std::string currency;
            std::optional<Recurring> recurring;
            friend bool operator==(const Price&, const Price&) = default;
        };
        std::optional<std::int64_t> quantity;
        Price price;

        friend bool operator==(const Item&, const Item&) = default;
    };

    struct Subscription {
        struct Items {
            std::vector<Item> data;
            friend bool operator==(const Items&, const Items&) = default;
        };
        std::string id;
        std::string status;
        Items items;
        std::optional<std::int64_t> startDate; // Unix seconds
        std::optional<std::int64_t> endedAt;   // Unix seconds

        // Monthly amount per upper-cased currency over the items that have one. Throws
        // IntegrationError `overflow` when a sum leaves the 64-bit range.
        std::map<std::string, std::int64_t> monthly() const;

        // Required: "id", "status", "items" with "data"; each item's "price" with "currency".
        // Throws DecodingError; unknown keys are ignored.
        static Subscription decode(const nlohmann::json& value);

        friend bool operator==(const Subscription&, const Subscription&) = default;
    };

    std::string currency; // upper case; the record's identity
    std::int64_t monthly = 0;
    std::int64_t subscriptions = 0; // live subscriptions with a priced recurring item in this currency

    const std::string& id() const { return currency; }

    static constexpr std::array<std::string_view, 3> liveStatuses = {"active", "trialing", "past_due"};
    static bool isLive(std::string_view status);

    // The item's amount per month, rounded half away from zero. Nothing without a unit amount,
    // without a recurring price, for an unknown interval, or when the result does not fit in
    // 64 bits (such an item is skipped rather than converted).
    static std::optional<std::int64_t> monthlyAmount(const Item& item);

    // Current MRR per currency ascending over the live subscriptions. Throws `overflow`.
    static std::vector<RecurringRevenue> summarize(const std::vector<Subscription>& subscriptions);

    // MRR per currency (ascending) at the end of each UTC day of the window. Throws `overflow`.
    static std::vector<DailyMRR> history(const std::vector<Subscription>& subscriptions, Date start,
                                         Date end);

    friend bool operator==(const RecurringRevenue&, const RecurringRevenue&) = default;
};

} // namespace quillbrook
