/*
 * Decodes Supabase projects from JSON and interprets their status word. Healthy and paused each
 * stand for one exact word, so an absent or different status is neither.
 */
#include "core/integrations/SupabaseProject.h"

#include "core/integrations/IntegrationError.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

std::string SupabaseProject::label() const {
    return IntegrationError::choiceLabel(name, id);
}

bool SupabaseProject::isHealthy() const {
    return status && *status == "ACTIVE_HEALTHY";
}

// SupabaseClient::fetch skips the health request when this is true.
bool SupabaseProject::isPaused() const {
    return status && *status == "INACTIVE";
}

SupabaseProject SupabaseProject::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "project");
    SupabaseProject project;
    project.id = json::requireString(value, "id");
    project.name = json::requireString(value, "name");
    // Region and status may be missing without making the project invalid, unlike the id and name
    // above.
    project.region = json::optionalString(value, "region");
    project.status = json::optionalString(value, "status");
    return project;
}

std::vector<SupabaseProject> SupabaseProject::decodeList(std::string_view body) {
    return json::decodeArray(json::parse(body), "projects", &SupabaseProject::fromJson);
}

} // namespace quillbrook
