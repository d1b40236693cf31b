/*
 * Decodes a health answer into services, where name and health flag are required and the two texts
 * optional.
 */
#include "core/integrations/SupabaseService.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

SupabaseService SupabaseService::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "service");
    SupabaseService service;
    service.name = json::requireString(value, "name");
    service.healthy = json::requireBool(value, "healthy");
    service.status = json::optionalString(value, "status");
    service.error = json::optionalString(value, "error");
    return service;
}

std::vector<SupabaseService> SupabaseService::decodeHealth(std::string_view body) {
    const nlohmann::json root = json::parse(body);
    // Handled before decodeArray, which takes an array; a null answer thus gives an empty list
    // instead of an error.
    if (root.is_null())
        return {};
    return json::decodeArray(root, "services", &SupabaseService::fromJson);
}

} // namespace quillbrook
