#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// One Linear issue assigned to the key's owner.
struct LinearIssue {
    struct State {
        std::string name;
        std::string type; // "unstarted", "started", …
        friend bool operator==(const State&, const State&) = default;
    };

    std::string id;
    std::string identifier; // "ENG-123"
    std::string title;
    std::string url; // an absolute link, as the provider gave it
    std::int64_t priority = 0;
    State state;

    // The Linear web application's host, the only host an issue link may open on.
    static constexpr std::string_view kWebHost = "linear.app";

    // `url` when it is https on the Linear web host exactly (compared as written), with no user
    // name or password; the port is not looked at. Nothing otherwise.
    std::optional<std::string> safeURL() const;

    // Every key is required; a missing, null or mistyped value, or a "url" that is not an
    // absolute link, throws DecodingError. Other keys are ignored.
    static LinearIssue decode(const nlohmann::json& value);

    friend bool operator==(const LinearIssue&, const LinearIssue&) = default;
};

} // namespace quillbrook
