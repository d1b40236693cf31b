#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quillbrook {

// One open merge request of a GitLab project, as the merge-request list gives it.
struct GitLabMergeRequest {
    std::int64_t id = 0;
    std::int64_t iid = 0;
    std::string title;
    std::string webURL;
    std::string sourceBranch;
    std::string targetBranch;
    bool draft = false;
    std::string state;

    // The page link when it is an https link on the GitLab host (see GitLabClient::gitLabLink).
    std::optional<std::string> safeURL() const;

    // Every key is required; a missing key, a null, a wrong type or a "web_url" that is not an
    // absolute link throws DecodingError. Unknown keys are ignored.
    static GitLabMergeRequest fromJson(const nlohmann::json& object);
    nlohmann::json toJson() const;

    bool operator==(const GitLabMergeRequest&) const = default;
};

} // namespace quillbrook
