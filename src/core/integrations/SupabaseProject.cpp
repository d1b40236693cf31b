#include "core/integrations/SupabaseProject.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

std::string SupabaseProject::label() const { return name + " (" + id + ")"; }

bool SupabaseProject::isHealthy() const { return status && *status == "ACTIVE_HEALTHY"; }

bool SupabaseProject::isPaused() const { return status && *status == "INACTIVE"; }

SupabaseProject SupabaseProject::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "project");
    SupabaseProject project;
    project.id = json::requireString(value, "id");
    project.name = json::requireString(value, "name");
    project.region = json::optionalString(value, "region");
    project.status = json::optionalString(value, "status");
    return project;
}

std::vector<SupabaseProject> SupabaseProject::decodeList(std::string_view body) {
    const nlohmann::json root = json::parse(body);
    json::requireArray(root, "projects");
    std::vector<SupabaseProject> projects;
    projects.reserve(root.size());
    for (const auto& element : root)
        projects.push_back(fromJson(element));
    return projects;
}

} // namespace quillbrook
