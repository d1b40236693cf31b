#include "core/github/WorkflowRun.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace quillbrook {

bool WorkflowRun::isFailure() const {
    static constexpr std::array<std::string_view, 4> kFailedConclusions = {
        "failure", "timed_out", "action_required", "startup_failure"};
    const std::string_view value = conclusion ? std::string_view(*conclusion) : std::string_view();
    return std::find(kFailedConclusions.begin(), kFailedConclusions.end(), value) != kFailedConclusions.end();
}

std::string WorkflowRun::label() const {
    std::string text = conclusion ? *conclusion : status;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

WorkflowRun WorkflowRun::fromJson(const nlohmann::json& value) {
    const nlohmann::json& object = json::requireObject(value, "workflow run");
    WorkflowRun run;
    run.id = json::requireInt(object, "id");
    run.name = json::optionalString(object, "name");
    run.headBranch = json::optionalString(object, "head_branch");
    run.status = json::requireString(object, "status");
    run.conclusion = json::optionalString(object, "conclusion");
    run.htmlURL = json::requireUrl(object, "html_url");
    run.workflowID = json::optionalInt(object, "workflow_id");
    run.runNumber = json::optionalInt(object, "run_number");
    return run;
}

std::vector<WorkflowRun> WorkflowRun::listFromJson(const nlohmann::json& value, std::size_t limit) {
    return json::decodeArray(value, "workflow runs", &WorkflowRun::fromJson, limit);
}

} // namespace quillbrook
