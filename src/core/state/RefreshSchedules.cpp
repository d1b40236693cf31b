/*
 * Converts the table of refresh schedules to JSON and back, leaving the form of a single schedule
 * to RefreshSchedule; a bad key or schedule ends the read with an exception, so a partly filled
 * table is never returned.
 */
#include "core/state/RefreshSchedules.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

nlohmann::json refreshSchedulesToJson(const RefreshSchedules& schedules) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [project, schedule] : schedules)
        object[project.text()] = schedule.toJson();
    return object;
}

RefreshSchedules refreshSchedulesFromJson(const nlohmann::json& value) {
    json::requireObject(value, "refresh schedules");
    RefreshSchedules schedules;
    for (const auto& [key, schedule] : value.items()) {
        const std::optional<Uuid> project = Uuid::parse(key);
        if (!project)
            throw DecodingError("refresh schedules: \"" + key + "\" is not a project identifier");
        // Keys that differ only in letter case parse to one identifier; the one read last replaces
        // the earlier.
        schedules[*project] = RefreshSchedule::fromJson(schedule);
    }
    return schedules;
}

} // namespace quillbrook
