/*
 * Shapes the sections pane from plain state: one row for each available tab, in the order given,
 * and one for each connected integration, sorted and without duplicates. `present` fills the tab
 * rows itself and leaves each integration to `toolRow`, which works out whether its switch is on
 * and whether it can be changed.
 */
#include "gui/pages/settings/SectionsPanePresenter.h"

#include "core/state/SectionFacts.h"
#include "core/text/AppStrings.h"
#include "gui/navigation/TabPresenter.h"

#include <algorithm>
#include <array>

namespace quillbrook {

TextKey SectionsPanePresenter::tabSummary(const Tab& tab) {
    // A tab that has an integration kind is described by that integration's subtitle, any other by
    // its section's summary.
    if (const auto kind = tab.kind())
        return TextKey(std::string(subtitle(*kind)));
    return TextKey(std::string(sectionFacts(tab.section()).summary));
}

QColor SectionsPanePresenter::sectionTint(Section section) {
    const std::array<float, 3>& tint = sectionFacts(section).tint;
    return QColor::fromRgbF(tint[0], tint[1], tint[2]);
}

SectionsPanePresenter::ToolRow SectionsPanePresenter::toolRow(const State& state, IntegrationKind kind) {
    const std::string name(title(kind));
    const bool ownTab = state.ownTabs.count(kind) > 0;
    // Without a count function the kind is taken to be the only one in its category.
    const std::size_t sharing = state.categoryProviderCount ? state.categoryProviderCount(kind) : 1;
    // Alone only while nothing else shares the category and it was not given a tab of its own.
    const bool alone = sharing <= 1 && !ownTab;
    // Translated here because it goes into the notes below as a finished argument, not as a key of
    // its own.
    const std::string category = AppStrings::text(categoryTitle(categorySection(kind)), state.language);

    ToolRow row;
    row.kind = kind;
    row.title = ShownText::plain(name);
    if (alone)
        row.note = TextKey{"Alone in %@, so that tab is already its own", {FormatArgument(category)}};
    else if (ownTab)
        row.note = TextKey{"Own tab next to %@", {FormatArgument(category)}};
    else
        row.note = TextKey{"Now inside the %@ tab", {FormatArgument(category)}};
    row.brand = TabPresenter::brand(ConnectedProvider::of(kind));
    row.switchLabel = TextKey{"Own tab for %@", {FormatArgument(name)}};
    // With one provider and no own tab, the switch is on but locked. With two providers it is off
    // and free to change, and once the kind has its own tab it is on and still free.
    row.on = alone || ownTab;
    row.enabled = !alone;
    return row;
}

SectionsPanePresenter::View SectionsPanePresenter::present(const State& state) {
    View view;
    view.showsResetOrder = state.hasCustomOrder;
    for (const TabInfo& info : state.availableTabs) {
        TabRow row;
        row.id = info.tab.id();
        row.tab = info.tab;
        // A section's title is a key; a provider's name reads the same in every language.
        row.title = info.provider ? ShownText::plain(info.title) : ShownText(TextKey(info.title));
        row.summary = tabSummary(info.tab);
        // A provider's row carries a brand, a section's row a symbol and a tint; the other fields
        // keep their defaults.
        if (info.provider) {
            row.brand = TabPresenter::brand(*info.provider);
        } else {
            row.symbol = std::string(icon(info.tab.section()));
            row.tint = sectionTint(info.tab.section());
        }
        row.canHide = info.tab.canHide();
        // Hidden tabs keep their row, found by id among the hidden sections, so they can be shown
        // again from here.
        row.visible = state.hiddenSections.count(row.id) == 0;
        view.tabs.push_back(std::move(row));
    }
    // A copy, as the state is read only. Sorting brings equal kinds together, which `std::unique`
    // needs.
    std::vector<IntegrationKind> kinds = state.connectedKinds;
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    for (const IntegrationKind kind : kinds)
        view.tools.push_back(toolRow(state, kind));
    return view;
}

} // namespace quillbrook
