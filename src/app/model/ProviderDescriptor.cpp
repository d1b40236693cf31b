#include "app/model/ProviderDescriptor.h"

#include "core/github/GitHubClient.h"
#include "core/integrations/AgentMetricsClient.h"
#include "core/integrations/DataFastClient.h"
#include "core/integrations/GitLabClient.h"
#include "core/integrations/LinearClient.h"
#include "core/integrations/ResendClient.h"
#include "core/integrations/SentryClient.h"
#include "core/integrations/StripeClient.h"
#include "core/integrations/SupabaseClient.h"
#include "core/transport/ProviderSession.h"
#include "core/vercel/VercelClient.h"

namespace quillbrook {

void makeGitHubClient(ProviderClients& clients, const ClientContext& context) {
    if (clients.github)
        return;
    GitHubClient::Options options;
    options.clock = context.clock;
    clients.github = std::make_shared<GitHubClient>(ProviderSession::make(), std::move(options));
}

void makeVercelClient(ProviderClients& clients, const ClientContext& context) {
    if (!clients.vercel)
        clients.vercel = std::make_shared<VercelClient>(ProviderSession::make(), context.clock);
}

namespace provider_descriptor_detail {

// Fills an empty slot with a client over its own session and the context's clock.
template <typename Client> void fill(std::shared_ptr<Client>& slot, const ClientContext& context) {
    if (!slot)
        slot = std::make_shared<Client>(ProviderSession::make(), context.clock);
}

} // namespace provider_descriptor_detail

void makeLinearClient(ProviderClients& clients, const ClientContext& context) {
    provider_descriptor_detail::fill(clients.linear, context);
}

void makeStripeClient(ProviderClients& clients, const ClientContext& context) {
    provider_descriptor_detail::fill(clients.stripe, context);
}

void makeGitLabClient(ProviderClients& clients, const ClientContext& context) {
    provider_descriptor_detail::fill(clients.gitlab, context);
}

void makeDataFastClient(ProviderClients& clients, const ClientContext& context) {
    provider_descriptor_detail::fill(clients.datafast, context);
}

void makeSentryClient(ProviderClients& clients, const ClientContext& context) {
    provider_descriptor_detail::fill(clients.sentry, context);
}

void makeSupabaseClient(ProviderClients& clients, const ClientContext& context) {
    provider_descriptor_detail::fill(clients.supabase, context);
}

void makeResendClient(ProviderClients& clients, const ClientContext& context) {
    provider_descriptor_detail::fill(clients.resend, context);
}

void makeAgentMetricsClient(ProviderClients& clients, const ClientContext& context) {
    provider_descriptor_detail::fill(clients.agents, context);
}

const ProviderDescriptor& descriptor(KeychainStore::Provider provider) {
    // The static_asserts of the header keep every case inside the table.
    return kProviderDescriptors[static_cast<std::size_t>(provider)];
}

const ProviderDescriptor& descriptor(IntegrationKind kind) {
    for (const ProviderDescriptor& row : kProviderDescriptors)
        if (row.integration == kind)
            return row;
    // Unreachable: every kind has its row (checked at compile time).
    return kProviderDescriptors.front();
}

const ProviderDescriptor* descriptorFromRawValue(std::string_view rawValue) {
    for (const ProviderDescriptor& row : kProviderDescriptors)
        if (row.rawValue == rawValue)
            return &row;
    return nullptr;
}

} // namespace quillbrook
