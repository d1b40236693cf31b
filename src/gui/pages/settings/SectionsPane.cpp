/*
 * Builds the pane for the tabs and the integrations' own tabs, and joins it to the model. User
 * actions go straight to the settings or the navigation. A recompute reads the state afresh from
 * the facets, has the presenter shape it and renders the result, once at the start and then
 * through the change burst.
 */
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/SectionsPaneView.h"
#include "gui/pages/settings/SettingsPanes.h"

namespace quillbrook {

QWidget* createSectionsPane(PageSources& sources, QWidget* parent) {
    auto* view = new SectionsPaneView(parent);
    SettingsFacet& settings = sources.settings;
    NavigationFacet& navigation = sources.navigation;
    IntegrationConnections& integrations = sources.integrations;
    // An empty order means that there is no custom one, so the next recompute also withdraws the
    // offer to reset.
    view->onResetOrder = [&settings] { settings.setSectionOrder({}); };
    view->onTabVisible = [&navigation](const Tab& tab, bool visible) { navigation.toggleTab(tab, visible); };
    view->onOwnTab = [&navigation](IntegrationKind kind, bool on) { navigation.setOwnTab(kind, on); };

    const auto recompute = [view, &settings, &navigation, &integrations] {
        SectionsPanePresenter::State state;
        state.language = settings.language();
        for (const Tab& tab : navigation.availableTabs())
            state.availableTabs.push_back({tab, navigation.title(tab), navigation.brandIcon(tab)});
        state.hiddenSections = settings.hiddenSections();
        state.hasCustomOrder = !settings.sectionOrder().empty();
        state.connectedKinds = integrations.connectedKinds();
        // Passed as a function so that the presenter can ask for the count of a kind without
        // knowing the navigation.
        state.categoryProviderCount = [&navigation](IntegrationKind kind) {
            return navigation.providers(categorySection(kind)).size();
        };
        // Goes through all kinds, connected or not; the presenter looks up only the connected
        // ones.
        for (const IntegrationKind kind : kAllIntegrationKinds)
            if (navigation.hasOwnTab(kind))
                state.ownTabs.insert(kind);
        view->render(SectionsPanePresenter::present(state));
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&settings, &SettingsFacet::changed);
    burst->follow(&navigation, &NavigationFacet::changed);
    burst->follow(&integrations, &IntegrationConnections::changed);
    // The recompute reads nothing from the projects directly, but a change there makes it read the
    // other facets again.
    burst->follow(&sources.projects, &ProjectsFacet::changed);
    recompute();
    return view;
}

} // namespace quillbrook
