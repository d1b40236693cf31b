#include "core/integrations/DataFastWebsite.h"

#include "core/integrations/IntegrationError.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

std::string DataFastWebsite::label() const {
    const std::string& title = name ? *name : domain ? *domain : id;
    return IntegrationError::choiceLabel(title, id);
}

bool DataFastWebsite::matches(std::string_view text) const {
    return text == id || (trackingId && text == *trackingId) || (domain && text == *domain);
}

DataFastWebsite DataFastWebsite::fromJson(const nlohmann::json& object) {
    json::requireObject(object, "website");
    DataFastWebsite website;
    website.id = json::requireString(object, "_id");
    website.name = json::optionalString(object, "name");
    website.domain = json::optionalString(object, "domain");
    website.trackingId = json::optionalString(object, "trackingId");
    return website;
}

} // namespace quillbrook
