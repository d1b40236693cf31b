/*
 * Looks up a provider's id and title in the shared facts, but returns an empty view, without a
 * lookup, for an integration whose kind is not set.
 */
#include "core/state/ConnectedProvider.h"

#include "core/state/ProviderFacts.h"

namespace quillbrook {

std::string_view providerID(const ConnectedProvider& provider) {
    if (provider.kind == ConnectedProvider::Kind::integration && !provider.integration)
        return {};
    return providerFacts(provider).id;
}

std::string_view providerTitle(const ConnectedProvider& provider) {
    if (provider.kind == ConnectedProvider::Kind::integration && !provider.integration)
        return {};
    return providerFacts(provider).title;
}

} // namespace quillbrook
