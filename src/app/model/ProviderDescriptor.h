#pragma once

#include "app/model/KeychainStore.h"
#include "core/base/Date.h"
#include "core/state/IntegrationKind.h"
#include "core/state/ProviderFacts.h"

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

// One provider the application reads: the integration kind it stands for (GitHub and Vercel have
// none) and the factory that fills its client slot when that slot is still empty (the caller, or a
// test, may have given the client). A provider whose client is not wired into the model yet has
// none. Its names, pages and keyring service are the facts of the same row of `kProviderFacts`.
struct ProviderDescriptor {
    KeychainStore::Provider provider;
    std::optional<IntegrationKind> integration;
    void (*makeClient)(ProviderClients& clients, const ClientContext& context);

    const ProviderFacts& facts() const { return kProviderFacts[static_cast<std::size_t>(provider)]; }
    // The keyring service is the identifier prefix, ".", then this.
    std::string_view rawValue() const { return facts().keyringService; }
};

void makeGitHubClient(ProviderClients& clients, const ClientContext& context);
// Fills the slot with a client over its own session and the context's clock, when it is empty.
// Instantiated in ProviderDescriptor.cpp for every slot but GitHub's.
template <auto Slot> void makeClient(ProviderClients& clients, const ClientContext& context);

// Every provider, one row each, in the order of `KeychainStore::Provider`.
inline constexpr std::array<ProviderDescriptor, KeychainStore::kProviderCount> kProviderDescriptors{{
    {KeychainStore::Provider::github, std::nullopt, &makeGitHubClient},
    {KeychainStore::Provider::vercel, std::nullopt, &makeClient<&ProviderClients::vercel>},
    {KeychainStore::Provider::linear, IntegrationKind::linear, &makeClient<&ProviderClients::linear>},
    {KeychainStore::Provider::stripe, IntegrationKind::stripe, &makeClient<&ProviderClients::stripe>},
    {KeychainStore::Provider::gitlab, IntegrationKind::gitlab, &makeClient<&ProviderClients::gitlab>},
    {KeychainStore::Provider::datafast, IntegrationKind::datafast, &makeClient<&ProviderClients::datafast>},
    {KeychainStore::Provider::sentry, IntegrationKind::sentry, &makeClient<&ProviderClients::sentry>},
    {KeychainStore::Provider::supabase, IntegrationKind::supabase, &makeClient<&ProviderClients::supabase>},
    {KeychainStore::Provider::resend, IntegrationKind::resend, &makeClient<&ProviderClients::resend>},
    {KeychainStore::Provider::anthropic, IntegrationKind::agents, &makeClient<&ProviderClients::agents>},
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

constexpr bool rowsFollowTheFacts() {
    static_assert(kProviderFacts.size() == KeychainStore::kProviderCount);
    for (std::size_t i = 0; i < kProviderDescriptors.size(); ++i)
        if (kProviderDescriptors[i].integration != kProviderFacts[i].provider.integration)
            return false;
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
static_assert(provider_descriptor_detail::rowsFollowTheFacts(),
              "row i stands for the provider of kProviderFacts[i]");

// The row of a provider, of an integration kind, or of a raw value.
const ProviderDescriptor& descriptor(KeychainStore::Provider provider);
const ProviderDescriptor& descriptor(IntegrationKind kind);
const ProviderDescriptor* descriptorFromRawValue(std::string_view rawValue);

} // namespace quillbrook
