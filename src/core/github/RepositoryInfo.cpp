#include "core/github/RepositoryInfo.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

RepositoryInfo RepositoryInfo::fromJson(const nlohmann::json& value) {
    const nlohmann::json& object = json::requireObject(value, "repository");
    RepositoryInfo info;
    info.fullName = json::requireString(object, "full_name");
    info.isPrivate = json::requireBool(object, "private");
    info.defaultBranch = json::requireString(object, "default_branch");
    return info;
}

std::vector<RepositoryInfo> RepositoryInfo::listFromJson(const nlohmann::json& value, std::size_t limit) {
    return json::decodeArray(value, "repositories", &RepositoryInfo::fromJson, limit);
}

} // namespace quillbrook
