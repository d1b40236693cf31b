#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quillbrook {

// One recent pipeline of a GitLab project.
struct GitLabPipeline {
    std::int64_t id = 0;
    std::string status;
    std::string ref;
    std::string webURL;

    // The page link when it is an https link on the GitLab host (see GitLabClient::gitLabLink).
    std::optional<std::string> safeURL() const;
    // Exactly "failed" / exactly "success"; any other word, in any case, is neither.
    bool isFailure() const { return status == "failed"; }
    bool isSuccess() const { return status == "success"; }

    // Every key is required, as for GitLabMergeRequest.
    static GitLabPipeline fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const;

    bool operator==(const GitLabPipeline&) const = default;
};

} // namespace quillbrook
