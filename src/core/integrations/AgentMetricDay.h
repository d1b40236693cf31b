#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace quillbrook {

// One agent's Claude Code usage on one UTC day, summed over the report's rows and models.
struct AgentMetricDay {
    // "yyyy-MM-dd" in UTC.
    std::string date;
    // An e-mail address, an API key's name, or "Claude Code".
    std::string agent;
    std::int64_t sessions = 0;
    std::int64_t inputTokens = 0;
    std::int64_t outputTokens = 0;
    std::int64_t linesAdded = 0;
    std::int64_t linesRemoved = 0;
    // Whole currency units (the report's amounts are in cents).
    double estimatedCost = 0;

    // The date, a hyphen, then the agent: unique within one snapshot.
    std::string id() const { return date + "-" + agent; }

    // Every key is required when read; unknown keys are ignored.
    static AgentMetricDay fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const;

    bool operator==(const AgentMetricDay&) const = default;
};

} // namespace quillbrook
