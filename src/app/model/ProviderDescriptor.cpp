/*
 * Builds the provider clients on first need and finds a provider's row in the descriptor table. A
 * client is made only while its slot is empty, so later calls keep the first one along with its
 * session and clock. GitHub has its own function because its client takes an options object; the
 * rest share one template. Rows are found by provider, by integration kind or by stored text.
 */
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

#include <type_traits>

namespace quillbrook {

void makeGitHubClient(ProviderClients& clients, const ClientContext& context) {
    if (clients.github)
        return;
    GitHubClient::Options options;
    // Only the clock is set; the other options keep their defaults.
    options.clock = context.clock;
    clients.github = std::make_shared<GitHubClient>(ProviderSession::make(), std::move(options));
}

// Slot is a pointer to a member of ProviderClients, and the client type is read from it: with
// &ProviderClients::vercel, the slot is clients.vercel and Client is the type it points to.
template <auto Slot> void makeClient(ProviderClients& clients, const ClientContext& context) {
    // Must stay a reference, as a copy would take the new client and leave the member empty.
    auto& slot = clients.*Slot;
    using Client = typename std::remove_reference_t<decltype(slot)>::element_type;
    if (!slot)
        slot = std::make_shared<Client>(ProviderSession::make(), context.clock);
}

// The template's body is in this source file, so each slot used elsewhere needs its line here, or
// linking fails.
template void makeClient<&ProviderClients::vercel>(ProviderClients&, const ClientContext&);
template void makeClient<&ProviderClients::linear>(ProviderClients&, const ClientContext&);
template void makeClient<&ProviderClients::stripe>(ProviderClients&, const ClientContext&);
template void makeClient<&ProviderClients::gitlab>(ProviderClients&, const ClientContext&);
template void makeClient<&ProviderClients::datafast>(ProviderClients&, const ClientContext&);
template void makeClient<&ProviderClients::sentry>(ProviderClients&, const ClientContext&);
template void makeClient<&ProviderClients::supabase>(ProviderClients&, const ClientContext&);
template void makeClient<&ProviderClients::resend>(ProviderClients&, const ClientContext&);
template void makeClient<&ProviderClients::agents>(ProviderClients&, const ClientContext&);

// Indexes by the enum's number, so the table's rows must stand in the enum's order.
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

// Compares the whole text, case included. Callers must check for null, which stands for a text no
// row has; otherwise the pointer leads into the table and is not theirs to delete.
const ProviderDescriptor* descriptorFromRawValue(std::string_view rawValue) {
    for (const ProviderDescriptor& row : kProviderDescriptors)
        if (row.rawValue() == rawValue)
            return &row;
    return nullptr;
}

} // namespace quillbrook
