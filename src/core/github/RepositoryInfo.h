#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace quillbrook {

// One repository as a token's repository list or a single repository read gives it.
// Identity: `fullName`.
struct RepositoryInfo {
    std::string fullName;
    bool isPrivate = false;
    std::string defaultBranch;

    bool operator==(const RepositoryInfo&) const = default;

    // Strict decoding; throws DecodingError.
    static RepositoryInfo fromJson(const nlohmann::json& value);
    // At most the first `limit` elements are read (the page size the client asked for).
    static std::vector<RepositoryInfo>
    listFromJson(const nlohmann::json& value, std::size_t limit = std::numeric_limits<std::size_t>::max());
};

} // namespace quillbrook
