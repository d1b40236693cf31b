#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// One sending domain of a Resend account.
struct ResendDomain {
    std::string id;
    std::string name;
    std::optional<std::string> status;

    // The status is exactly "verified".
    bool isVerified() const;

    // Strict decoding: a missing required key or a value of the wrong type throws DecodingError.
    static ResendDomain fromJson(const nlohmann::json& value);
    // A whole answer of the domain list: an object whose "data" holds the domains, or null,
    // which reads as no domains.
    static std::vector<ResendDomain> decodePage(std::string_view body);

    bool operator==(const ResendDomain&) const = default;
};

} // namespace quillbrook
