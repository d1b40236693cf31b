#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace quillbrook {

// A Vercel team a key belongs to.
struct VercelTeam {
    std::string id;
    std::optional<std::string> name;
    std::string slug;

    // Strict decoding of "id", "name" and "slug"; other keys are ignored.
    static VercelTeam fromJson(const nlohmann::json& value);

    bool operator==(const VercelTeam&) const = default;
};

} // namespace quillbrook
