#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace quillbrook {

// One Stripe balance transaction, as the provider sends it. Amounts are minor units.
struct StripeTransaction {
    std::string id;
    std::int64_t amount = 0;
    std::int64_t fee = 0;
    std::int64_t net = 0;
    std::string currency; // in the case the provider sends
    std::string type;
    std::int64_t created = 0; // Unix seconds

    // Every key is required; a missing, null or mistyped one throws DecodingError.
    static StripeTransaction decode(const nlohmann::json& value);

    // Only charges ("charge", "payment") and refunds ("refund", "payment_refund") count in the
    // totals and the per-day series; every other type is left out.
    bool isCharge() const { return type == "charge" || type == "payment"; }
    bool isRefund() const { return type == "refund" || type == "payment_refund"; }
    bool isCounted() const { return isCharge() || isRefund(); }

    friend bool operator==(const StripeTransaction&, const StripeTransaction&) = default;
};

} // namespace quillbrook
