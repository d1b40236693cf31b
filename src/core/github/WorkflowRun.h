#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// One GitHub Actions run. Identity: `id`.
struct WorkflowRun {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> headBranch;
    std::string status;
    std::optional<std::string> conclusion;
    // The run's web page; open it only through safeGitHubWebLink().
    std::string htmlURL;
    std::optional<std::int64_t> workflowID;
    std::optional<std::int64_t> runNumber;

    // A finished run that failed: "failure", "timed_out", "action_required" or "startup_failure".
    // A run still going has no conclusion and is no failure.
    bool isFailure() const;
    // The conclusion, else the status, with underscores shown as spaces ("timed out").
    std::string label() const;

    bool operator==(const WorkflowRun&) const = default;

    // Strict decoding of one element of "workflow_runs"; throws DecodingError.
    static WorkflowRun fromJson(const nlohmann::json& value);
    // At most the first `limit` elements are read (the page size the client asked for).
    static std::vector<WorkflowRun> listFromJson(const nlohmann::json& value,
                                                 std::size_t limit = std::numeric_limits<std::size_t>::max());
};

} // namespace quillbrook
