#pragma once

#include "core/state/IntegrationScope.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quillbrook {

// The one list of the further integrations, in declaration order. The enum, its raw values and
// `kAllIntegrationKinds` are all made from it, so a new kind cannot be left out of any of them.
// Raw values are stored (own tabs, tab identifiers, connection-form drafts) and must not change.
#define QUILLBROOK_INTEGRATION_KINDS(X)                                                                      \
    X(linear)                                                                                                \
    X(stripe)                                                                                                \
    X(gitlab)                                                                                                \
    X(datafast)                                                                                              \
    X(sentry)                                                                                                \
    X(supabase)                                                                                              \
    X(resend)                                                                                                \
    X(agents)

#define QUILLBROOK_INTEGRATION_CASE(name) name,
enum class IntegrationKind { QUILLBROOK_INTEGRATION_KINDS(QUILLBROOK_INTEGRATION_CASE) };
#undef QUILLBROOK_INTEGRATION_CASE

#define QUILLBROOK_INTEGRATION_ITEM(name) IntegrationKind::name,
inline constexpr std::array kAllIntegrationKinds{QUILLBROOK_INTEGRATION_KINDS(QUILLBROOK_INTEGRATION_ITEM)};
#undef QUILLBROOK_INTEGRATION_ITEM

inline constexpr std::size_t kIntegrationKindCount = kAllIntegrationKinds.size();

#define QUILLBROOK_INTEGRATION_NAME(name) std::string_view(#name),
inline constexpr std::array<std::string_view, kIntegrationKindCount> kIntegrationRawValues{
    QUILLBROOK_INTEGRATION_KINDS(QUILLBROOK_INTEGRATION_NAME)};
#undef QUILLBROOK_INTEGRATION_NAME

std::string_view rawValue(IntegrationKind kind);
std::optional<IntegrationKind> integrationKindFromRawValue(std::string_view text);

// The facts of the kind's row of `kProviderFacts` (ProviderFacts.h).
// The service's display name, shown unchanged in every language.
std::string_view title(IntegrationKind kind);
// What the kind shows, in one line (an English key for the text lookup).
std::string_view subtitle(IntegrationKind kind);
// The scope field of the kind's connection form; none for Stripe, Resend and Claude Code.
std::optional<IntegrationScope> scope(IntegrationKind kind);
// The https page where the user makes a key, and the label of the link to it.
std::string_view keyURL(IntegrationKind kind);
std::string_view keyLinkTitle(IntegrationKind kind);

} // namespace quillbrook
