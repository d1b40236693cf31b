#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// One watched Vercel project of a workspace project.
struct VercelConfiguration {
    std::string projectID;             // project identifier or slug
    std::optional<std::string> teamID; // absent for a personal project
    std::optional<std::string> name;   // display name; the only field that may change later

    // An unchecked, empty configuration (for decoding and containers).
    VercelConfiguration() = default;

    // The checking constructor: trims both identifiers; the project identifier must be 1 to 150
    // and the team identifier 0 to 150 ASCII letters, digits, "-" or "_"; an empty team
    // identifier means a personal project. The name is kept untrimmed, cut to the marks limit and to 100
    // characters. Throws VercelError(invalidConfiguration).
    VercelConfiguration(std::string_view projectID, std::string_view teamID,
                        std::optional<std::string> name = std::nullopt);

    // The same checks again on a stored configuration: the checked copy, or VercelError.
    VercelConfiguration checked() const;

    // `name` when present (even empty), else `projectID`.
    const std::string& label() const { return name ? *name : projectID; }

    // Workspace-file form: keys "projectID", "teamID", "name"; absent fields are left out.
    // Decoding requires "projectID" and applies none of the constructor's checks.
    nlohmann::json toJson() const;
    static VercelConfiguration fromJson(const nlohmann::json& value);

    bool operator==(const VercelConfiguration&) const = default;
};

} // namespace quillbrook
