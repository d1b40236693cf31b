#include "app/model/ProviderDescriptor.h"

#include "core/github/GitHubClient.h"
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
