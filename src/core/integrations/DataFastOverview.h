#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quillbrook {

// The analytics overview of one DataFast website over a window of days.
struct DataFastOverview {
    std::int64_t visitors = 0;
    std::int64_t pageviews = 0;
    std::int64_t sessions = 0;
    double revenue = 0;
    std::int64_t payments = 0;
    double conversionRate = 0;
    std::optional<std::string> currency;

    // Every key is optional: missing or null reads as 0 (no currency); a present value of
    // another type throws DecodingError. Unknown keys are ignored.
    static DataFastOverview fromJson(const nlohmann::json& object);
    // Writes every field; no currency leaves "currency" out.
    nlohmann::json toJson() const;

    bool operator==(const DataFastOverview&) const = default;
};

} // namespace quillbrook
