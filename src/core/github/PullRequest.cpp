/*
 * Decodes pull requests field by field through the strict JSON helpers, with separate calls for
 * required and optional keys.
 */
#include "core/github/PullRequest.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

PullRequest PullRequest::fromJson(const nlohmann::json& value) {
    const nlohmann::json& object = json::requireObject(value, "pull request");
    PullRequest pr;
    pr.id = json::requireInt(object, "id");
    pr.number = json::requireInt(object, "number");
    pr.title = json::requireString(object, "title");
    pr.htmlURL = json::requireUrl(object, "html_url");
    pr.draft = json::optionalBool(object, "draft");
    // user and head are nested objects, and one string is kept from each.
    pr.user.login = json::requireString(json::requireObjectKey(object, "user"), "login");
    pr.head.ref = json::requireString(json::requireObjectKey(object, "head"), "ref");
    pr.state = json::optionalString(object, "state");
    // isMerged() and resolvedAt() rest on these two dates and not on state, so a pull request
    // closed without merging is told apart by its missing merged_at.
    pr.mergedAt = json::optionalDate(object, "merged_at");
    pr.closedAt = json::optionalDate(object, "closed_at");
    return pr;
}

std::vector<PullRequest> PullRequest::listFromJson(const nlohmann::json& value, std::size_t limit) {
    return json::decodeArray(value, "pull requests", &PullRequest::fromJson, limit);
}

} // namespace quillbrook
