#pragma once

#include "core/state/IntegrationKind.h"

#include <optional>
#include <string_view>

namespace quillbrook {

// A provider a category page lists, or a pick of the integrations catalogue: GitHub, Vercel or
// one further integration.
struct ConnectedProvider {
    enum class Kind { github, vercel, integration };

    Kind kind = Kind::github;
    std::optional<IntegrationKind> integration; // set exactly for Kind::integration

    static ConnectedProvider github() { return {Kind::github, std::nullopt}; }
    static ConnectedProvider vercel() { return {Kind::vercel, std::nullopt}; }
    static ConnectedProvider of(IntegrationKind kind) { return {Kind::integration, kind}; }

    bool operator==(const ConnectedProvider&) const = default;
};

// "github", "vercel" or the integration kind's raw value.
std::string_view providerID(const ConnectedProvider& provider);
// The service's name, the same in every language ("GitHub", "Vercel", "Linear", …, "Claude Code").
std::string_view providerTitle(const ConnectedProvider& provider);

// The catalogue's pick has the same cases and equality.
using SettingsConnection = ConnectedProvider;

} // namespace quillbrook
