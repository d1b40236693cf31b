/*
 * Builds numbered rows onto an explicit JSON array, so a count of 0 gives [] and not null.
 */
#include "support/GitHubRows.h"

#include <nlohmann/json.hpp>

namespace quillbrook::test {

nlohmann::json repositoryRows(const std::string& prefix, std::size_t count) {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back(
            {{"full_name", prefix + std::to_string(i)}, {"private", false}, {"default_branch", "main"}});
    return rows;
}

} // namespace quillbrook::test
