#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quillbrook {

// The further integrations, in declaration order. Raw values are stored (own tabs, tab
// identifiers, connection-form drafts) and must not change.
enum class IntegrationKind { linear, stripe, gitlab, datafast, sentry, supabase, resend, agents };

inline constexpr std::array<IntegrationKind, 8> kAllIntegrationKinds{
    IntegrationKind::linear, IntegrationKind::stripe,   IntegrationKind::gitlab, IntegrationKind::datafast,
    IntegrationKind::sentry, IntegrationKind::supabase, IntegrationKind::resend, IntegrationKind::agents};

std::string_view rawValue(IntegrationKind kind);
std::optional<IntegrationKind> integrationKindFromRawValue(std::string_view text);

} // namespace quillbrook
