#include "core/state/IntegrationKind.h"

namespace quillbrook {
namespace integration_kind_detail {

#define QUILLBROOK_INTEGRATION_NAME(name) std::string_view(#name),
constexpr std::array<std::string_view, kIntegrationKindCount> kRawValues{
    QUILLBROOK_INTEGRATION_KINDS(QUILLBROOK_INTEGRATION_NAME)};
#undef QUILLBROOK_INTEGRATION_NAME

struct Row {
    std::string_view title;
    std::string_view subtitle;
    std::optional<IntegrationScope> scope;
    std::string_view keyURL;
    std::string_view keyLinkTitle;
};

constexpr std::string_view kCreateKey = "Create a key";
constexpr std::string_view kCreateToken = "Create a token";

// In declaration order of the kinds.
const std::array<Row, kIntegrationKindCount> kRows{{
    {"Linear", "Open issues assigned to you",
     IntegrationScope{"Project UUID (optional)", "Leave empty for every assigned issue", false},
     "https://linear.app/settings/account/security", kCreateKey},
    {"Stripe", "Payments, MRR, customers and a daily chart · last 30 days", std::nullopt,
     "https://dashboard.stripe.com/apikeys/create", kCreateKey},
    {"GitLab", "Open merge requests and pipelines",
     IntegrationScope{"Project", "group/project or numeric ID", true},
     "https://gitlab.com/-/user_settings/personal_access_tokens?name=Quillbrook&scopes=read_api",
     kCreateToken},
    {"DataFast", "Visitors and conversion · last 30 days",
     IntegrationScope{"Website · account tokens",
                      "Domain, tracking ID (dfid_…) or website _id · empty to detect", false},
     "https://datafa.st/dashboard", kCreateKey},
    {"Sentry", "Unresolved errors in production · last 24 hours",
     IntegrationScope{"Project", "organization/project", true},
     "https://sentry.io/settings/account/api/auth-tokens/", kCreateToken},
    {"Supabase", "Project status and service health",
     IntegrationScope{"Project ref (optional)", "Leave empty to pick from the token's projects", false},
     "https://supabase.com/dashboard/account/tokens", kCreateToken},
    {"Resend", "Email deliverability · last 100 sends", std::nullopt, "https://resend.com/api-keys",
     kCreateKey},
    {"Claude Code", "Team sessions, lines and estimated cost · last 7 days", std::nullopt,
     "https://console.anthropic.com/settings/admin-keys", kCreateKey},
}};

const Row& row(IntegrationKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return kRows[index < kRows.size() ? index : 0];
}

} // namespace integration_kind_detail

std::string_view rawValue(IntegrationKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kIntegrationKindCount ? integration_kind_detail::kRawValues[index]
                                         : std::string_view("linear");
}

std::optional<IntegrationKind> integrationKindFromRawValue(std::string_view text) {
    for (const IntegrationKind kind : kAllIntegrationKinds)
        if (rawValue(kind) == text)
            return kind;
    return std::nullopt;
}

} // namespace quillbrook

namespace quillbrook {

std::string_view title(IntegrationKind kind) {
    return integration_kind_detail::row(kind).title;
}

std::string_view subtitle(IntegrationKind kind) {
    return integration_kind_detail::row(kind).subtitle;
}

std::optional<IntegrationScope> scope(IntegrationKind kind) {
    return integration_kind_detail::row(kind).scope;
}

std::string_view keyURL(IntegrationKind kind) {
    return integration_kind_detail::row(kind).keyURL;
}

std::string_view keyLinkTitle(IntegrationKind kind) {
    return integration_kind_detail::row(kind).keyLinkTitle;
}

} // namespace quillbrook
