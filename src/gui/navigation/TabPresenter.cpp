#include "gui/navigation/TabPresenter.h"

#include "app/model/ModelFacets.h"
#include "core/state/ProviderFacts.h"
#include "gui/design/ViewText.h"

namespace quillbrook {

std::vector<TabEntry> TabPresenter::entries(const ModelFacets& model, const BadgeSource& badges) {
    const Tab selected = model.navigation.selectedTab();
    std::vector<TabEntry> result;
    int position = 0;
    for (const Tab& tab : model.navigation.visibleTabs()) {
        ++position;
        const QString title = ViewText::localized(QString::fromStdString(model.navigation.title(tab)));
        const auto provider = model.navigation.brandIcon(tab);
        result.push_back(TabEntry{.tab = tab,
                                  .title = title,
                                  .symbol = model.navigation.icon(tab.section()),
                                  .brand = provider ? std::optional<Brand>(brand(*provider)) : std::nullopt,
                                  .selected = tab == selected,
                                  .shortcut = position,
                                  .toolTip = toolTip(title, position),
                                  .badge = badges ? badges(tab) : std::nullopt});
    }
    return result;
}

bool TabPresenter::iconOnlyTabs(const ModelFacets& model) {
    return !model.settings.showTabLabels() || model.panel.panelWidth() < kLabelledTabBarWidth;
}

bool TabPresenter::wideSidebar(const ModelFacets& model) {
    return model.panel.panelWidth() >= kWideSidebarWidth;
}

QString TabPresenter::toolTip(const QString& title, int shortcut) {
    return title + QStringLiteral(" \u00b7 Ctrl+") + QString::number(shortcut);
}

std::optional<Tab> TabPresenter::shortcutTab(const ModelFacets& model, int index) {
    if (index < 0 || index >= kShortcutCount)
        return std::nullopt;
    const std::vector<Tab> tabs = model.navigation.visibleTabs();
    if (static_cast<std::size_t>(index) >= tabs.size())
        return std::nullopt;
    return tabs[static_cast<std::size_t>(index)];
}

Brand TabPresenter::brand(const ConnectedProvider& provider) {
    return providerFacts(provider).brand;
}

} // namespace quillbrook
