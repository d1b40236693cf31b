/*
 * Finds a provider's row in the constant table by provider, integration kind or brand, returning a
 * reference into that table and falling back to the GitHub row when nothing fits.
 */
#include "core/state/ProviderFacts.h"

namespace quillbrook {

const ProviderFacts& providerFacts(const ConnectedProvider& provider) {
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        return kProviderFacts[0];
    case ConnectedProvider::Kind::vercel:
        return kProviderFacts[1];
    case ConnectedProvider::Kind::integration:
        break;
    }
    return provider.integration ? providerFacts(*provider.integration) : kProviderFacts[0];
}

const ProviderFacts& providerFacts(IntegrationKind kind) {
    // Integration rows start after GitHub and Vercel, so the kind with value 0 is at index 2. An
    // index past the end reads row 0.
    const auto index = 2 + static_cast<std::size_t>(kind);
    return kProviderFacts[index < kProviderFacts.size() ? index : 0];
}

const ProviderFacts& providerFacts(Brand brand) {
    for (const ProviderFacts& row : kProviderFacts)
        if (row.brand == brand)
            return row;
    // Unreachable: every brand has its row (checked by the tests).
    return kProviderFacts[0];
}

} // namespace quillbrook
