#include "gui/pages/settings/SectionsPanePresenter.h"

#include "core/text/AppStrings.h"
#include "gui/navigation/TabPresenter.h"

#include <algorithm>

namespace quillbrook {

TextKey SectionsPanePresenter::tabSummary(const Tab& tab) {
    if (const auto kind = tab.kind())
        return TextKey(std::string(subtitle(*kind)));
    switch (tab.section()) {
    case Section::overview:
        return TextKey{"Status, what needs attention, focus and scratchpad at a glance"};
    case Section::github:
        return TextKey{"Open pull requests and the latest CI runs"};
    case Section::deployments:
        return TextKey{"Recent deployments and the site as deployed"};
    case Section::monitoring:
        return TextKey{"Traffic, errors and email deliverability"};
    case Section::infrastructure:
        return TextKey{"Backend project status and service health"};
    case Section::payments:
        return TextKey{"Payments, MRR, customers and daily charts"};
    case Section::issues:
        return TextKey{"Open issues assigned to you"};
    case Section::agents:
        return TextKey{"Usage and cost of your coding agents"};
    case Section::insights:
        return TextKey{"Connections"};
    case Section::focus:
        return TextKey{"A timer with an intention, and today's tally"};
    case Section::notes:
        return TextKey{"Scratchpad and saved notes with formatting"};
    case Section::tools:
        return TextKey{"Twelve local developer utilities"};
    case Section::settings:
        return TextKey{"Everything you can configure"};
    }
    return TextKey{};
}

QColor SectionsPanePresenter::sectionTint(Section section) {
    switch (section) {
    case Section::overview:
        return QColor::fromRgbF(0.25f, 0.55f, 0.95f);
    case Section::github:
        return QColor::fromRgbF(0.35f, 0.38f, 0.45f);
    case Section::deployments:
        return QColor::fromRgbF(0.2f, 0.22f, 0.26f);
    case Section::monitoring:
        return QColor::fromRgbF(0.92f, 0.6f, 0.2f);
    case Section::infrastructure:
        return QColor::fromRgbF(0.24f, 0.7f, 0.5f);
    case Section::payments:
        return QColor::fromRgbF(0.4f, 0.35f, 0.85f);
    case Section::issues:
        return QColor::fromRgbF(0.35f, 0.45f, 0.9f);
    case Section::agents:
        return QColor::fromRgbF(0.8f, 0.45f, 0.3f);
    case Section::insights:
        return QColor::fromRgbF(0.25f, 0.7f, 0.45f);
    case Section::focus:
        return QColor::fromRgbF(0.2f, 0.65f, 0.7f);
    case Section::notes:
        return QColor::fromRgbF(0.9f, 0.7f, 0.2f);
    case Section::tools:
        return QColor::fromRgbF(0.55f, 0.55f, 0.62f);
    case Section::settings:
        return QColor::fromRgbF(0.5f, 0.55f, 0.62f);
    }
    return {};
}

SectionsPanePresenter::ToolRow SectionsPanePresenter::toolRow(const State& state, IntegrationKind kind) {
    const std::string name(title(kind));
    const bool ownTab = state.ownTabs.count(kind) > 0;
    const std::size_t sharing = state.categoryProviderCount ? state.categoryProviderCount(kind) : 1;
    // Alone only while nothing else shares the category and it was not given a tab of its own.
    const bool alone = sharing <= 1 && !ownTab;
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
        if (info.provider) {
            row.brand = TabPresenter::brand(*info.provider);
        } else {
            row.symbol = std::string(icon(info.tab.section()));
            row.tint = sectionTint(info.tab.section());
        }
        row.canHide = info.tab.canHide();
        row.visible = state.hiddenSections.count(row.id) == 0;
        view.tabs.push_back(std::move(row));
    }
    std::vector<IntegrationKind> kinds = state.connectedKinds;
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    for (const IntegrationKind kind : kinds)
        view.tools.push_back(toolRow(state, kind));
    return view;
}

} // namespace quillbrook
