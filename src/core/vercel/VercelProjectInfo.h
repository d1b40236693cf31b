#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace quillbrook {

// A Vercel project a key can read.
struct VercelProjectInfo {
    std::string id;
    std::string name;
    std::optional<std::string> framework;

    // Strict decoding of "id", "name" and "framework"; other keys are ignored.
    static VercelProjectInfo fromJson(const nlohmann::json& value);

    bool operator==(const VercelProjectInfo&) const = default;
};

} // namespace quillbrook
