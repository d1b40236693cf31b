/*
 * Decodes a project record from JSON. The value must be an object with string id and name, while
 * framework may be missing and then stays empty.
 */
#include "core/vercel/VercelProjectInfo.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

VercelProjectInfo VercelProjectInfo::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "project");
    VercelProjectInfo project;
    project.id = json::requireString(value, "id");
    project.name = json::requireString(value, "name");
    project.framework = json::optionalString(value, "framework");
    return project;
}

} // namespace quillbrook
