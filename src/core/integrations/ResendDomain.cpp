/*
 * Decodes the domain list of a Resend answer into plain records, passing each element of "data"
 * through fromJson.
 */
#include "core/integrations/ResendDomain.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

bool ResendDomain::isVerified() const {
    // An absent status counts as not verified, and the comparison is case-sensitive.
    return status && *status == "verified";
}

ResendDomain ResendDomain::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "domain");
    ResendDomain domain;
    domain.id = json::requireString(value, "id");
    domain.name = json::requireString(value, "name");
    domain.status = json::optionalString(value, "status");
    return domain;
}

std::vector<ResendDomain> ResendDomain::decodePage(std::string_view body) {
    const nlohmann::json root = json::parse(body);
    // Must precede requireObject, since null is not an object.
    if (root.is_null())
        return {};
    json::requireObject(root, "domain page");
    return json::decodeArray(json::requireKey(root, "data"), "data", &ResendDomain::fromJson);
}

} // namespace quillbrook
