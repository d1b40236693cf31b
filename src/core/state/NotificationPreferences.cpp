/*
 * Decides from the hour of a date whether notifications should stay silent, and converts the
 * preferences to and from a JSON record whose keys must match in both directions.
 */
#include "core/state/NotificationPreferences.h"

#include "core/base/Calendar.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

bool NotificationPreferences::isQuiet(Date at, const Calendar& calendar) const {
    if (!quietHours || quietStart == quietEnd)
        return false;
    const std::int64_t hour = calendar.hour(at);
    // A period within one day needs both bounds: 9 to 17 covers hours 9 through 16.
    if (quietStart < quietEnd)
        return hour >= quietStart && hour < quietEnd;
    // A period over midnight needs only one bound to hold: with 22 to 8, hour 23 passes the first
    // test and hour 3 the second, while 8 and 21 fail both.
    return hour >= quietStart || hour < quietEnd;
}

nlohmann::json NotificationPreferences::toJson() const {
    return nlohmann::json{
        {"enabled", enabled},       {"focusCompletion", focusCompletion}, {"buildFailures", buildFailures},
        {"quietHours", quietHours}, {"quietStart", quietStart},           {"quietEnd", quietEnd}};
}

NotificationPreferences NotificationPreferences::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "notification preferences");
    NotificationPreferences preferences;
    preferences.enabled = json::requireBool(value, "enabled");
    preferences.focusCompletion = json::requireBool(value, "focusCompletion");
    preferences.buildFailures = json::requireBool(value, "buildFailures");
    preferences.quietHours = json::requireBool(value, "quietHours");
    preferences.quietStart = json::requireInt(value, "quietStart");
    preferences.quietEnd = json::requireInt(value, "quietEnd");
    return preferences;
}

} // namespace quillbrook
