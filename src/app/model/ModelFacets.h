#pragma once

#include "app/model/ClockFacet.h"
#include "app/model/DataFacet.h"
#include "app/model/DesktopFacet.h"
#include "app/model/FocusFacet.h"
#include "app/model/GitHubConnection.h"
#include "app/model/IntegrationConnections.h"
#include "app/model/NavigationFacet.h"
#include "app/model/NotesFacet.h"
#include "app/model/PanelFacet.h"
#include "app/model/ProjectsFacet.h"
#include "app/model/ProviderView.h"
#include "app/model/SettingsFacet.h"
#include "app/model/SetupFacet.h"
#include "app/model/VercelConnection.h"

#include <array>
#include <memory>

namespace quillbrook {

class MediaController;

// Every face of the model a page may read, made once by the model (`AppModel::facets()`) and
// living as long as it.
class ModelFacets {
public:
    explicit ModelFacets(ModelCore& model);
    ~ModelFacets();

    ModelFacets(const ModelFacets&) = delete;
    ModelFacets& operator=(const ModelFacets&) = delete;

    // The model's own settings facet, which it builds first.
    SettingsFacet& settings;
    ProjectsFacet projects;
    NavigationFacet navigation;
    ClockFacet clock;
    FocusFacet focus;
    NotesFacet notes;
    DataFacet data;
    GitHubConnection github;
    VercelConnection vercel;
    IntegrationConnections integrations;
    SetupFacet setup;
    PanelFacet panel;
    DesktopFacet desktop;

    // The one view of a provider of the selected project.
    ProviderView& provider(const ConnectedProvider& provider);
    // The now-playing controller the overview's strip shows and commands (null in models built
    // without one).
    MediaController* media() const;

private:
    ModelCore& m_model;
    // GitHub, Vercel, then the further integrations in kind order.
    std::array<std::unique_ptr<ProviderView>, 2 + kIntegrationKindCount> m_providers;
};

} // namespace quillbrook
