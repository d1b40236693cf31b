#pragma once

#include "core/state/IntegrationKind.h"

#include <optional>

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

// The catalogue's pick has the same cases and equality.
using SettingsConnection = ConnectedProvider;

} // namespace quillbrook
