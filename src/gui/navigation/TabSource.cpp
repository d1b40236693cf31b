/*
 * Builds the presenter's state from the navigation facet: each visible tab, in the order the facet
 * lists them, with its title, symbol and brand icon, then the selected tab.
 */
#include "gui/navigation/TabSource.h"

#include "app/model/ModelFacets.h"

namespace quillbrook {

TabPresenter::State TabSource::read(const ModelFacets& facets) {
    TabPresenter::State state;
    for (const Tab& tab : facets.navigation.visibleTabs())
        state.tabs.push_back({.tab = tab,
                              .title = facets.navigation.title(tab),
                              .symbol = facets.navigation.icon(tab.section()),
                              .brand = facets.navigation.brandIcon(tab)});
    state.selected = facets.navigation.selectedTab();
    return state;
}

} // namespace quillbrook
