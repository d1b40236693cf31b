#include "app/model/ModelFacets.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

ModelFacets::ModelFacets(ModelCore& model)
    : settings(model.settings()), projects(model), navigation(model), clock(model), focus(model),
      notes(model), data(model), github(model), vercel(model), integrations(model), setup(model),
      panel(model), desktop(model), m_model(model) {
    m_providers[0] = std::make_unique<ProviderView>(model, ConnectedProvider::github());
    m_providers[1] = std::make_unique<ProviderView>(model, ConnectedProvider::vercel());
    for (const IntegrationKind kind : kAllIntegrationKinds)
        m_providers[2 + static_cast<std::size_t>(kind)] =
            std::make_unique<ProviderView>(model, ConnectedProvider::of(kind));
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
    return *m_providers[2 + static_cast<std::size_t>(*provider.integration)];
}

} // namespace quillbrook
