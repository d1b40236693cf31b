/*
 * Decodes a team record from JSON. A team must carry an id and a slug, but one without a name
 * still decodes.
 */
#include "core/vercel/VercelTeam.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

VercelTeam VercelTeam::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "team");
    VercelTeam team;
    team.id = json::requireString(value, "id");
    team.name = json::optionalString(value, "name");
    team.slug = json::requireString(value, "slug");
    return team;
}

} // namespace quillbrook
