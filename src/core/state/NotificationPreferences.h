#pragma once

#include "core/base/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace quillbrook {

class Calendar;

// The user's notification choices. Stored under "notifications.preferences.v1".
struct NotificationPreferences {
    bool enabled = false; // off until the user turns them on
    bool focusCompletion = true;
    bool buildFailures = true;
    bool quietHours = true;
    // Hour of day (0…23) at which the quiet period begins; that hour is quiet.
    std::int64_t quietStart = 22;
    // Hour of day at which the quiet period ends; that hour is no longer quiet.
    std::int64_t quietEnd = 8;

    // Whether the hour of `at` in the calendar's zone falls in the quiet period. The period may
    // wrap midnight; equal start and end mean never quiet. Minutes do not count.
    bool isQuiet(Date at, const Calendar& calendar) const;

    // All six keys, always. Reading requires all six with their types; anything else throws
    // DecodingError and the stored record counts as invalid.
    nlohmann::json toJson() const;
    static NotificationPreferences fromJson(const nlohmann::json& value);

    bool operator==(const NotificationPreferences&) const = default;
};

} // namespace quillbrook
