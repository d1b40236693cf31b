#pragma once

#include "core/base/Date.h"

#include <cstdint>
#include <string>

namespace quillbrook {

// The monthly recurring revenue of one currency at the end of one UTC day.
struct DailyMRR {
    Date day;                       // midnight UTC at the start of the day
    std::string currency;           // upper case
    std::int64_t monthly = 0;       // minor units per month
    std::int64_t subscriptions = 0; // subscriptions counted that day

    // "USD-1718841600": the currency and the day's Unix seconds.
    std::string id() const;

    friend bool operator==(const DailyMRR&, const DailyMRR&) = default;
};

} // namespace quillbrook
