#include "core/integrations/GitLabMergeRequest.h"

#include "core/integrations/GitLabClient.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

std::optional<std::string> GitLabMergeRequest::safeURL() const {
    return GitLabClient::gitLabLink(webURL);
}

GitLabMergeRequest GitLabMergeRequest::fromJson(const nlohmann::json& object) {
    json::requireObject(object, "merge request");
    GitLabMergeRequest request;
    request.id = json::requireInt(object, "id");
    request.iid = json::requireInt(object, "iid");
    request.title = json::requireString(object, "title");
    request.webURL = json::requireUrl(object, "web_url");
    request.sourceBranch = json::requireString(object, "source_branch");
    request.targetBranch = json::requireString(object, "target_branch");
    request.draft = json::requireBool(object, "draft");
    request.state = json::requireString(object, "state");
    return request;
}

nlohmann::json GitLabMergeRequest::toJson() const {
    return nlohmann::json{{"id", id},
                          {"iid", iid},
                          {"title", title},
                          {"web_url", webURL},
                          {"source_branch", sourceBranch},
                          {"target_branch", targetBranch},
                          {"draft", draft},
                          {"state", state}};
}

} // namespace quillbrook
