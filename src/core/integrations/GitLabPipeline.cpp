#include "core/integrations/GitLabPipeline.h"

#include "core/integrations/GitLabClient.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

std::optional<std::string> GitLabPipeline::safeURL() const {
    return GitLabClient::gitLabLink(webURL);
}

GitLabPipeline GitLabPipeline::fromJson(const nlohmann::json& object) {
    json::requireObject(object, "pipeline");
    GitLabPipeline pipeline;
    pipeline.id = json::requireInt(object, "id");
    pipeline.status = json::requireString(object, "status");
    pipeline.ref = json::requireString(object, "ref");
    pipeline.webURL = json::requireUrl(object, "web_url");
    return pipeline;
}

nlohmann::json GitLabPipeline::toJson() const {
    return nlohmann::json{{"id", id}, {"status", status}, {"ref", ref}, {"web_url", webURL}};
}

} // namespace quillbrook
