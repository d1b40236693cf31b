#include "gui/pages/integrations/CatalogPresenter.h"

#include "gui/navigation/TabPresenter.h"

namespace quillbrook {

CatalogPresenter::Dot CatalogPresenter::dot(const Source& source) {
    if (source.needsAttention)
        return Dot::needsAttention;
    return source.connected ? Dot::connected : Dot::notConnected;
}

TextKey CatalogPresenter::dotLabel(Dot dot) {
    switch (dot) {
    case Dot::needsAttention:
        return TextKey("Needs attention");
    case Dot::connected:
        return TextKey("Connected");
    case Dot::notConnected:
        return TextKey("Not connected");
    }
    return TextKey("Not connected");
}

Tone CatalogPresenter::dotTone(Dot dot) {
    switch (dot) {
    case Dot::needsAttention:
        return Tone::warning;
    case Dot::connected:
        return Tone::success;
    case Dot::notConnected:
        return Tone::neutral;
    }
    return Tone::neutral;
}

CatalogPresenter::View CatalogPresenter::present(const State& state) {
    View view;
    view.pane = state.pick;
    const auto row = [&state](const SettingsConnection& source, const Source& status) {
        const Dot shown = dot(status);
        return Row{source,          TabPresenter::brand(source), std::string(providerTitle(source)), shown,
                   dotLabel(shown), state.pick == source};
    };
    bool first = true;
    for (const IntegrationCategory category : kAllIntegrationCategories) {
        view.entries.emplace_back(
            Header{TextKey(std::string(title(category))), std::string(symbol(category)), first});
        first = false;
        if (category == IntegrationCategory::deployment)
            view.entries.emplace_back(row(SettingsConnection::vercel(), state.vercel));
        if (category == IntegrationCategory::cicd)
            view.entries.emplace_back(row(SettingsConnection::github(), state.github));
        for (const IntegrationKind kind : kinds(category))
            view.entries.emplace_back(
                row(SettingsConnection::of(kind), state.kinds[static_cast<std::size_t>(kind)]));
    }
    return view;
}

CatalogPresenter::Restored CatalogPresenter::restore(const std::optional<SettingsConnection>& remembered,
                                                     const std::vector<IntegrationKind>& connectedKinds) {
    const SettingsConnection initial = SettingsConnection::github();
    if (remembered)
        return {*remembered, *remembered != initial};
    if (!connectedKinds.empty())
        return {SettingsConnection::of(connectedKinds.front()), true};
    return {initial, false};
}

} // namespace quillbrook
