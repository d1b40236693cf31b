/*
 * Decodes the e-mail list of a Resend answer into plain records and classifies an e-mail as failed
 * by its last event.
 */
#include "core/integrations/ResendEmail.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

bool ResendEmail::isFailure() const {
    // An e-mail without a last event is not a failure.
    if (!lastEvent)
        return false;
    const std::string& event = *lastEvent;
    return event == "bounced" || event == "complained" || event == "failed" || event == "canceled";
}

ResendEmail ResendEmail::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "email");
    ResendEmail email;
    email.id = json::requireString(value, "id");
    email.subject = json::optionalString(value, "subject");
    email.createdAt = json::optionalString(value, "created_at");
    email.lastEvent = json::optionalString(value, "last_event");
    return email;
}

std::vector<ResendEmail> ResendEmail::decodePage(std::string_view body) {
    const nlohmann::json root = json::parse(body);
    // Unlike the domain page, a null body has no branch of its own that reads it as an empty list.
    json::requireObject(root, "email page");
    return json::decodeArray(json::requireKey(root, "data"), "data", &ResendEmail::fromJson);
}

} // namespace quillbrook
