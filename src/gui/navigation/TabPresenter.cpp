/*
 * Turns a plain navigation state into the entries that get drawn, and holds the width limits and
 * shortcut rules. It keeps no state of its own: each result depends on the arguments and, for
 * texts, on the current language.
 */
#include "gui/navigation/TabPresenter.h"

#include "core/state/ProviderFacts.h"
#include "gui/design/ViewText.h"

namespace quillbrook {

std::vector<TabEntry> TabPresenter::entries(const State& state, const BadgeSource& badges) {
    std::vector<TabEntry> result;
    int position = 0;
    for (const State::Item& item : state.tabs) {
        ++position;
        const QString title = ViewText::localized(QString::fromStdString(item.title));
        // An empty badge source is tested before the call, so entries then simply carry no badge.
        result.push_back(
            TabEntry{.tab = item.tab,
                     .title = title,
                     .symbol = item.symbol,
                     .brand = item.brand ? std::optional<Brand>(brand(*item.brand)) : std::nullopt,
                     .selected = item.tab == state.selected,
                     .shortcut = position,
                     .toolTip = toolTip(title, position),
                     .badge = badges ? badges(item.tab) : std::nullopt});
    }
    return result;
}

bool TabPresenter::iconOnlyTabs(bool showTabLabels, double panelWidth) {
    // With labels on, 759 gives icons only and 760 gives labels.
    return !showTabLabels || panelWidth < kLabelledTabBarWidth;
}

bool TabPresenter::wideSidebar(double panelWidth) {
    return panelWidth >= kWideSidebarWidth;
}

QString TabPresenter::toolTip(const QString& title, int shortcut) {
    // Ctrl and a digit reach only the first nine: a tab past them is offered no shortcut.
    if (shortcut < 1 || shortcut > kShortcutCount)
        return title;
    return title + QStringLiteral(" \u00b7 Ctrl+") + QString::number(shortcut);
}

std::optional<Tab> TabPresenter::shortcutTab(const State& state, int index) {
    // Negative indexes are ruled out before the cast to an unsigned type. Index 0 is the tab whose
    // tooltip says Ctrl+1; with ten tabs, index 9 still gives nothing.
    if (index < 0 || index >= kShortcutCount || static_cast<std::size_t>(index) >= state.tabs.size())
        return std::nullopt;
    return state.tabs[static_cast<std::size_t>(index)].tab;
}

Brand TabPresenter::brand(const ConnectedProvider& provider) {
    return providerFacts(provider).brand;
}

} // namespace quillbrook
