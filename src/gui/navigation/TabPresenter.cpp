#include "gui/navigation/TabPresenter.h"

#include "app/model/AppModel.h"
#include "core/state/ProviderFacts.h"
#include "gui/design/ViewText.h"

namespace quillbrook {

std::vector<TabEntry> TabPresenter::entries(const AppModel& model, const BadgeSource& badges) {
    const Tab selected = model.selectedTab();
    std::vector<TabEntry> result;
    int position = 0;
    for (const Tab& tab : model.visibleTabs()) {
        ++position;
        const QString title = ViewText::localized(QString::fromStdString(model.title(tab)));
        const auto provider = model.brandIcon(tab);
        result.push_back(TabEntry{.tab = tab,
                                  .title = title,
                                  .symbol = model.icon(tab.section()),
                                  .brand = provider ? std::optional<Brand>(brand(*provider)) : std::nullopt,
                                  .selected = tab == selected,
                                  .shortcut = position,
                                  .toolTip = toolTip(title, position),
                                  .badge = badges ? badges(tab) : std::nullopt});
    }
    return result;
}

bool TabPresenter::iconOnlyTabs(const AppModel& model) {
    return !model.showTabLabels() || model.panelWidth() < kLabelledTabBarWidth;
}

bool TabPresenter::wideSidebar(const AppModel& model) {
    return model.panelWidth() >= kWideSidebarWidth;
}

QString TabPresenter::toolTip(const QString& title, int shortcut) {
    return title + QStringLiteral(" \u00b7 Ctrl+") + QString::number(shortcut);
}

std::optional<Tab> TabPresenter::shortcutTab(const AppModel& model, int index) {
    if (index < 0 || index >= kShortcutCount)
        return std::nullopt;
    const std::vector<Tab> tabs = model.visibleTabs();
    if (static_cast<std::size_t>(index) >= tabs.size())
        return std::nullopt;
    return tabs[static_cast<std::size_t>(index)];
}

Brand TabPresenter::brand(const ConnectedProvider& provider) {
    return providerFacts(provider).brand;
}

} // namespace quillbrook
