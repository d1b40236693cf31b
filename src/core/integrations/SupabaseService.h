#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The health of one service of a Supabase project.
struct SupabaseService {
    std::string name;
    bool healthy = false;
    std::optional<std::string> status;
    // The provider's error text for the service.
    std::optional<std::string> error;

    // Strict decoding: a missing required key or a value of the wrong type throws DecodingError.
    static SupabaseService fromJson(const nlohmann::json& value);
    // A whole health answer: a JSON array of services, or null, which reads as no services.
    static std::vector<SupabaseService> decodeHealth(std::string_view body);

    bool operator==(const SupabaseService&) const = default;
};

} // namespace quillbrook
