#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// One website an account token can see.
struct DataFastWebsite {
    std::string id;
    std::optional<std::string> name;
    std::optional<std::string> domain;
    std::optional<std::string> trackingId;

    // "Name (id)", falling back to the domain, then the id, for the first part, as a choice
    // names it (`IntegrationError::choiceLabel`). An empty name counts as a name.
    std::string label() const;
    // True when the text equals the id, the tracking identifier or the domain, exactly.
    bool matches(std::string_view text) const;

    // "_id" is required; "name", "domain" and "trackingId" are optional strings.
    static DataFastWebsite fromJson(const nlohmann::json& object);

    bool operator==(const DataFastWebsite&) const = default;
};

} // namespace quillbrook
