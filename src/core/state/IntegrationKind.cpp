/*
 * Converts integration kinds to raw values and back, and answers the other questions about a kind
 * from its row of provider facts. Reading a raw value compares the text with that of each kind in
 * turn, so the match is exact and unknown text gives nothing.
 */
#include "core/state/IntegrationKind.h"

#include "core/state/ProviderFacts.h"

namespace quillbrook {

std::string_view rawValue(IntegrationKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // The index is tested before the array is read.
    return index < kIntegrationKindCount ? kIntegrationRawValues[index] : std::string_view("linear");
}

std::optional<IntegrationKind> integrationKindFromRawValue(std::string_view text) {
    for (const IntegrationKind kind : kAllIntegrationKinds)
        if (rawValue(kind) == text)
            return kind;
    return std::nullopt;
}

std::string_view title(IntegrationKind kind) {
    return providerFacts(kind).title;
}

std::string_view subtitle(IntegrationKind kind) {
    return providerFacts(kind).subtitle;
}

std::optional<IntegrationScope> scope(IntegrationKind kind) {
    return providerFacts(kind).scope;
}

std::string_view keyURL(IntegrationKind kind) {
    return providerFacts(kind).keyURL;
}

std::string_view keyLinkTitle(IntegrationKind kind) {
    return providerFacts(kind).keyLinkTitle;
}

} // namespace quillbrook
