#pragma once

#include "core/state/Brand.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/IntegrationKind.h"
#include "core/state/IntegrationScope.h"
#include "core/state/Section.h"
#include "core/state/SectionFacts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quillbrook {

// What the application says about one provider, written once: every name, mark, page and keyring
// item of a provider is read from its row.
struct ProviderFacts {
    ConnectedProvider provider;
    // "github", "vercel" or the integration kind's raw value.
    std::string_view id;
    // The service's name, the same in every language.
    std::string_view title;
    // What its page shows, in one line (an English key); none for GitHub and Vercel.
    std::string_view subtitle;
    // The category section whose page lists it.
    Section section;
    Brand brand;
    // The https page where the user makes a key, and the label of the link to it.
    std::string_view keyURL;
    std::string_view keyLinkTitle;
    // The scope field of an integration's connection form, when it has one.
    std::optional<IntegrationScope> scope;
    // The last part of the keyring item's service, "dev.quillbrook.Quillbrook.<this>"; stored,
    // never renamed.
    std::string_view keyringService;
};

inline constexpr std::size_t kProviderCount = 2 + kIntegrationKindCount;

namespace provider_facts_detail {

inline constexpr std::string_view kCreateKey = "Create a key";
inline constexpr std::string_view kCreateToken = "Create a token";

constexpr ConnectedProvider integration(IntegrationKind kind) {
    return {ConnectedProvider::Kind::integration, kind};
}

} // namespace provider_facts_detail

// GitHub, Vercel, then the further integrations in declaration order of their kinds (the order of
// the keyring's providers).
inline constexpr std::array<ProviderFacts, kProviderCount> kProviderFacts{{
    {{ConnectedProvider::Kind::github, std::nullopt},
     "github",
     "GitHub",
     "",
     Section::github,
     Brand::github,
     "https://github.com/settings/personal-access-tokens/new",
     provider_facts_detail::kCreateToken,
     std::nullopt,
     "github"},
    {{ConnectedProvider::Kind::vercel, std::nullopt},
     "vercel",
     "Vercel",
     "",
     Section::deployments,
     Brand::vercel,
     "https://vercel.com/account/tokens",
     provider_facts_detail::kCreateToken,
     std::nullopt,
     "vercel"},
    {provider_facts_detail::integration(IntegrationKind::linear), "linear", "Linear",
     "Open issues assigned to you", Section::issues, Brand::linear,
     "https://linear.app/settings/account/security", provider_facts_detail::kCreateKey,
     IntegrationScope{"Project UUID (optional)", "Leave empty for every assigned issue", false}, "linear"},
    {provider_facts_detail::integration(IntegrationKind::stripe), "stripe", "Stripe",
     "Payments, MRR, customers and a daily chart · last 30 days", Section::payments, Brand::stripe,
     "https://dashboard.stripe.com/apikeys/create", provider_facts_detail::kCreateKey, std::nullopt,
     "stripe"},
    {provider_facts_detail::integration(IntegrationKind::gitlab), "gitlab", "GitLab",
     "Open merge requests and pipelines", Section::github, Brand::gitlab,
     "https://gitlab.com/-/user_settings/personal_access_tokens?name=Quillbrook&scopes=read_api",
     provider_facts_detail::kCreateToken, IntegrationScope{"Project", "group/project or numeric ID", true},
     "gitlab"},
    {provider_facts_detail::integration(IntegrationKind::datafast), "datafast", "DataFast",
     "Visitors and conversion · last 30 days", Section::monitoring, Brand::datafast,
     "https://datafa.st/dashboard", provider_facts_detail::kCreateKey,
     IntegrationScope{"Website · account tokens",
                      "Domain, tracking ID (dfid_…) or website _id · empty to detect", false},
     "datafast"},
    {provider_facts_detail::integration(IntegrationKind::sentry), "sentry", "Sentry",
     "Unresolved errors in production · last 24 hours", Section::monitoring, Brand::sentry,
     "https://sentry.io/settings/account/api/auth-tokens/", provider_facts_detail::kCreateToken,
     IntegrationScope{"Project", "organization/project", true}, "sentry"},
    {provider_facts_detail::integration(IntegrationKind::supabase), "supabase", "Supabase",
     "Project status and service health", Section::infrastructure, Brand::supabase,
     "https://supabase.com/dashboard/account/tokens", provider_facts_detail::kCreateToken,
     IntegrationScope{"Project ref (optional)", "Leave empty to pick from the token's projects", false},
     "supabase"},
    {provider_facts_detail::integration(IntegrationKind::resend), "resend", "Resend",
     "Email deliverability · last 100 sends", Section::monitoring, Brand::resend,
     "https://resend.com/api-keys", provider_facts_detail::kCreateKey, std::nullopt, "resend"},
    {provider_facts_detail::integration(IntegrationKind::agents), "agents", "Claude Code",
     "Team sessions, lines and estimated cost · last 7 days", Section::agents, Brand::agents,
     "https://console.anthropic.com/settings/admin-keys", provider_facts_detail::kCreateKey, std::nullopt,
     "anthropic"},
}};

namespace provider_facts_detail {

// Row i is GitHub, Vercel, then kind i - 2 with the kind's raw value as its id; every row is
// complete; an integration has its subtitle, GitHub and Vercel none.
constexpr bool rowsAreCompleteAndInOrder() {
    for (std::size_t i = 0; i < kProviderFacts.size(); ++i) {
        const ProviderFacts& row = kProviderFacts[i];
        const bool integration = i >= 2;
        if (integration) {
            if (row.provider.kind != ConnectedProvider::Kind::integration || !row.provider.integration ||
                static_cast<std::size_t>(*row.provider.integration) != i - 2 ||
                row.id != kIntegrationRawValues[i - 2] || row.subtitle.empty())
                return false;
        } else if (row.provider.kind !=
                       (i == 0 ? ConnectedProvider::Kind::github : ConnectedProvider::Kind::vercel) ||
                   row.provider.integration || !row.subtitle.empty()) {
            return false;
        }
        if (row.id.empty() || row.title.empty() || !row.keyURL.starts_with("https://") ||
            row.keyLinkTitle.empty() || row.keyringService.empty() || !sectionFacts(row.section).category)
            return false;
    }
    return true;
}

// Brands, ids, titles and keyring services name one provider each.
constexpr bool factsNameOneProviderEach() {
    for (std::size_t i = 0; i < kProviderFacts.size(); ++i)
        for (std::size_t j = i + 1; j < kProviderFacts.size(); ++j) {
            const ProviderFacts& a = kProviderFacts[i];
            const ProviderFacts& b = kProviderFacts[j];
            if (a.brand == b.brand || a.id == b.id || a.title == b.title ||
                a.keyringService == b.keyringService)
                return false;
        }
    return true;
}

// A section leads GitHub exactly when it is GitHub's section, and Vercel likewise.
constexpr bool leadsAgree() {
    for (const SectionFacts& section : kSectionFacts)
        for (const ProviderFacts& row : kProviderFacts)
            if (row.provider.kind != ConnectedProvider::Kind::integration &&
                (section.lead == row.provider.kind) != (row.section == section.section))
                return false;
    return true;
}

} // namespace provider_facts_detail

static_assert(provider_facts_detail::rowsAreCompleteAndInOrder(),
              "one complete row per provider: GitHub, Vercel, then every integration kind in order");
static_assert(provider_facts_detail::factsNameOneProviderEach(),
              "a brand, id, title or keyring service is taken");
static_assert(provider_facts_detail::leadsAgree(),
              "a section's lead is not the provider whose section it is");

// The row of a provider or an integration kind. A provider of kind `integration` without a kind
// has no row of its own and reads as GitHub's.
const ProviderFacts& providerFacts(const ConnectedProvider& provider);
const ProviderFacts& providerFacts(IntegrationKind kind);
const ProviderFacts& providerFacts(Brand brand);

} // namespace quillbrook
