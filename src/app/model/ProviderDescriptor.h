#pragma once

#include "app/model/KeychainStore.h"
#include "core/base/Date.h"
#include "core/state/IntegrationKind.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace quillbrook {

class AgentMetricsClient;
class DataFastClient;
class GitHubClient;
class GitLabClient;
class LinearClient;
class ResendClient;
class SentryClient;
class StripeClient;
class SupabaseClient;
class VercelClient;

// The provider clients the model reads with, one slot per client type.
struct ProviderClients {
    std::shared_ptr<GitHubClient> github;
    std::shared_ptr<VercelClient> vercel;
    std::shared_ptr<LinearClient> linear;
    std::shared_ptr<StripeClient> stripe;
    std::shared_ptr<GitLabClient> gitlab;
    std::shared_ptr<DataFastClient> datafast;
    std::shared_ptr<SentryClient> sentry;
    std::shared_ptr<SupabaseClient> supabase;
    std::shared_ptr<ResendClient> resend;
    std::shared_ptr<AgentMetricsClient> agents;
};

// What a client factory may use.
struct ClientContext {
    // The present moment for the client and its transport; the system clock when empty.
    std::function<Date()> clock;
};

// One provider the application reads: its raw value (the keyring service is the identifier prefix,
// ".", then this), the integration kind it stands for (GitHub and Vercel have none) and the
// factory that fills its client slot when that slot is still empty (the caller, or a test, may
// have given the client). A provider whose client is not wired into the model yet has none.
struct ProviderDescriptor {
    KeychainStore::Provider provider;
    std::string_view rawValue;
    std::optional<IntegrationKind> integration;
    void (*makeClient)(ProviderClients& clients, const ClientContext& context);
};

void makeGitHubClient(ProviderClients& clients, const ClientContext& context);
// Fills the slot with a client over its own session and the context's clock, when it is empty.
// Instantiated in ProviderDescriptor.cpp for every slot but GitHub's.
template <auto Slot> void makeClient(ProviderClients& clients, const ClientContext& context);

// Every provider, one row each, in the order of `KeychainStore::Provider`.
inline constexpr std::array<ProviderDescriptor, KeychainStore::kProviderCount> kProviderDescriptors{{
    {KeychainStore::Provider::github, "github", std::nullopt, &makeGitHubClient},
    {KeychainStore::Provider::vercel, "vercel", std::nullopt, &makeClient<&ProviderClients::vercel>},
    {KeychainStore::Provider::linear, "linear", IntegrationKind::linear,
     &makeClient<&ProviderClients::linear>},
    {KeychainStore::Provider::stripe, "stripe", IntegrationKind::stripe,
     &makeClient<&ProviderClients::stripe>},
    {KeychainStore::Provider::gitlab, "gitlab", IntegrationKind::gitlab,
     &makeClient<&ProviderClients::gitlab>},
    {KeychainStore::Provider::datafast, "datafast", IntegrationKind::datafast,
     &makeClient<&ProviderClients::datafast>},
    {KeychainStore::Provider::sentry, "sentry", IntegrationKind::sentry,
     &makeClient<&ProviderClients::sentry>},
    {KeychainStore::Provider::supabase, "supabase", IntegrationKind::supabase,
     &makeClient<&ProviderClients::supabase>},
    {KeychainStore::Provider::resend, "resend", IntegrationKind::resend,
     &makeClient<&ProviderClients::resend>},
    {KeychainStore::Provider::anthropic, "anthropic", IntegrationKind::agents,
     &makeClient<&ProviderClients::agents>},
}};

namespace provider_descriptor_detail {

constexpr bool rowsFollowTheEnum() {
    for (std::size_t i = 0; i < kProviderDescriptors.size(); ++i)
        if (static_cast<std::size_t>(kProviderDescriptors[i].provider) != i)
            return false;
    return true;
}

constexpr bool everyIntegrationHasOneRow() {
    for (const IntegrationKind kind : kAllIntegrationKinds) {
        std::size_t rows = 0;
        for (const ProviderDescriptor& row : kProviderDescriptors)
            rows += row.integration == kind ? 1 : 0;
        if (rows != 1)
            return false;
    }
    return true;
}

} // namespace provider_descriptor_detail

// The table, the keyring's providers and the integration kinds cannot drift apart: a new
// integration kind, or a new keyring provider, fails the build until its row is written.
static_assert(KeychainStore::kProviderCount == 2 + kIntegrationKindCount,
              "every integration kind needs its keyring provider");
static_assert(static_cast<std::size_t>(KeychainStore::Provider::anthropic) + 1 ==
                  KeychainStore::kProviderCount,
              "a new keyring provider must become the last case and get its row");
static_assert(provider_descriptor_detail::rowsFollowTheEnum(), "rows follow KeychainStore::Provider");
static_assert(provider_descriptor_detail::everyIntegrationHasOneRow(), "one row per integration kind");

// The row of a provider, of an integration kind, or of a raw value.
const ProviderDescriptor& descriptor(KeychainStore::Provider provider);
const ProviderDescriptor& descriptor(IntegrationKind kind);
const ProviderDescriptor* descriptorFromRawValue(std::string_view rawValue);

} // namespace quillbrook
