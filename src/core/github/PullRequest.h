#pragma once

#include "core/base/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// One pull request as the pull-request list of the GitHub REST interface gives it. Identity: `id`.
struct PullRequest {
    struct User {
        std::string login;
        bool operator==(const User&) const = default;
    };
    struct Branch {
        std::string ref;
        bool operator==(const Branch&) const = default;
    };

    std::int64_t id = 0;
    std::int64_t number = 0;
    std::string title;
    // The pull request's web page; open it only through safeGitHubWebLink().
    std::string htmlURL;
    std::optional<bool> draft;
    User user;
    Branch head;
    std::optional<std::string> state;
    std::optional<Date> mergedAt;
    std::optional<Date> closedAt;

    bool isMerged() const { return mergedAt.has_value(); }
    // When it was merged, else when it was closed.
    std::optional<Date> resolvedAt() const { return mergedAt ? mergedAt : closedAt; }

    bool operator==(const PullRequest&) const = default;

    // Strict decoding of one list element; throws DecodingError.
    static PullRequest fromJson(const nlohmann::json& value);
    // A JSON array of pull requests; one bad element fails the whole list.
    // At most the first `limit` elements are read (the page size the client asked for).
    static std::vector<PullRequest> listFromJson(const nlohmann::json& value,
                                                 std::size_t limit = std::numeric_limits<std::size_t>::max());
};

} // namespace quillbrook
