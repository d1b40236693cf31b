/*
 * Connects the root view to the model through callbacks that query the facets when called, so the
 * view gets current answers rather than copies taken at link time.
 */
#include "gui/shell/RootViewLinks.h"

#include "app/model/IntegrationConnections.h"
#include "app/model/ModelFacets.h"
#include "gui/shell/NotchRootView.h"

#include <vector>

namespace quillbrook {

void linkRootView(NotchRootView& view, ModelFacets& facets, std::function<QMenu*()> contextMenu) {
    NotchRootView::Links links;
    // The links keep this bare pointer, so the facets must outlive every call made through them.
    ModelFacets* reached = &facets;
    links.connectedIntegrations = [reached] {
        return static_cast<int>(reached->integrations.connectedKinds().size());
    };
    links.integrationErrors = [reached] {
        std::vector<IntegrationKind> failing;
        // With two kinds connected and one provider reporting an error, the list holds just that
        // one.
        for (const IntegrationKind kind : reached->integrations.connectedKinds())
            if (reached->provider(ConnectedProvider::of(kind)).error())
                failing.push_back(kind);
        return failing;
    };
    links.canRestoreBackup = [reached] { return reached->data.canRestoreBackup(); };
    links.restoreBackup = [reached] { reached->data.restoreWorkspaceBackup(); };
    links.contextMenu = std::move(contextMenu);
    view.setLinks(std::move(links));
    NotchRootView* linked = &view;
    // The view is the connection's context, so destroying it ends the connection.
    QObject::connect(&facets.integrations, &IntegrationConnections::changed, linked,
                     [linked] { linked->linkedStateChanged(); });
}

} // namespace quillbrook
