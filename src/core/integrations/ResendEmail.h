#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// One e-mail sent through a Resend account.
struct ResendEmail {
    std::string id;
    std::optional<std::string> subject;
    // The provider's own text ("2023-04-03 22:13:42.674981+00"), kept as it came.
    std::optional<std::string> createdAt;
    std::optional<std::string> lastEvent;

    // The last event is "bounced", "complained", "failed" or "canceled".
    bool isFailure() const;

    // Strict decoding: a missing required key or a value of the wrong type throws DecodingError.
    static ResendEmail fromJson(const nlohmann::json& value);
    // A whole answer of the e-mail list: an object whose "data" holds the e-mails.
    static std::vector<ResendEmail> decodePage(std::string_view body);

    bool operator==(const ResendEmail&) const = default;
};

} // namespace quillbrook
