#include "core/integrations/AgentMetricDay.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

AgentMetricDay AgentMetricDay::fromJson(const nlohmann::json& object) {
    json::requireObject(object, "agent metric day");
    AgentMetricDay day;
    day.date = json::requireString(object, "date");
    day.agent = json::requireString(object, "agent");
    day.sessions = json::requireInt(object, "sessions");
    day.inputTokens = json::requireInt(object, "input_tokens");
    day.outputTokens = json::requireInt(object, "output_tokens");
    day.linesAdded = json::requireInt(object, "lines_added");
    day.linesRemoved = json::requireInt(object, "lines_removed");
    day.estimatedCost = json::requireNumber(object, "estimated_cost");
    return day;
}

nlohmann::json AgentMetricDay::toJson() const {
    return nlohmann::json{{"date", date},
                          {"agent", agent},
                          {"sessions", sessions},
                          {"input_tokens", inputTokens},
                          {"output_tokens", outputTokens},
                          {"lines_added", linesAdded},
                          {"lines_removed", linesRemoved},
                          {"estimated_cost", estimatedCost}};
}

} // namespace quillbrook
