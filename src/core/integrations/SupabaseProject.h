#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// One project that a Supabase access token can see.
struct SupabaseProject {
    // The project reference.
    std::string id;
    std::string name;
    std::optional<std::string> region;
    // A status word such as "ACTIVE_HEALTHY" or "INACTIVE".
    std::optional<std::string> status;

    // "name (id)", as a choice names the project (`IntegrationError::choiceLabel`).
    std::string label() const;
    bool isHealthy() const;
    // A paused project.
    bool isPaused() const;

    // Strict decoding: a missing required key or a value of the wrong type throws DecodingError.
    static SupabaseProject fromJson(const nlohmann::json& value);
    // A whole answer of the project list: a JSON array. One invalid project invalidates the list.
    static std::vector<SupabaseProject> decodeList(std::string_view body);

    bool operator==(const SupabaseProject&) const = default;
};

} // namespace quillbrook
