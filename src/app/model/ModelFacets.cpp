/*
 * Builds the facets and one view per provider, all over the same model. The views lie in an array
 * whose order ties the constructor, which fills it, to the lookup by provider, which computes the
 * position.
 */
#include "app/model/ModelFacets.h"

#include "app/model/ModelCore.h"

#include <vector>

namespace quillbrook {

ModelFacets::ModelFacets(ModelCore& model)
    : settings(model.settings()), projects(model), navigation(model), clock(model), focus(model),
      notes(model), data(model), github(model), vercel(model), integrations(model), setup(model),
      panel(model), desktop(model), m_model(model) {
    std::vector<ConnectedProvider> providers{ConnectedProvider::github(), ConnectedProvider::vercel()};
    for (const IntegrationKind kind : kAllIntegrationKinds)
        providers.push_back(ConnectedProvider::of(kind));
    // The list must not be longer than the array, which has room for two providers plus the
    // integration kinds.
    for (std::size_t i = 0; i < providers.size(); ++i)
        m_providers[i] = std::make_unique<ProviderView>(model, providers[i], model.channel(providers[i]));
}

ModelFacets::~ModelFacets() = default;

MediaController* ModelFacets::media() const {
    return m_model.media();
}

ProviderView& ModelFacets::provider(const ConnectedProvider& provider) {
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        return *m_providers[0];
    case ConnectedProvider::Kind::vercel:
        return *m_providers[1];
    case ConnectedProvider::Kind::integration:
        break;
    }
    // The first two places are taken, so a kind with value 3 is found at 5. This holds only while
    // kAllIntegrationKinds lists the kinds by ascending value from 0, and an integration provider
    // must carry its kind.
    return *m_providers[2 + static_cast<std::size_t>(*provider.integration)];
}

} // namespace quillbrook
