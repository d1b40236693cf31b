/*
 * Decides what a category page displays from plain state, without touching widgets. view first
 * settles the provider in view through current, then maps it to a content kind through content,
 * and adds tabs when there is a choice to offer. Nothing is kept between calls, so equal states
 * give equal views.
 */
#include "gui/pages/category/CategoryPresenter.h"

#include "gui/navigation/TabPresenter.h"

#include <algorithm>

namespace quillbrook {

std::optional<ConnectedProvider> CategoryPresenter::current(const State& state) {
    // Guards against stale values: with providers A and B, a request for C and a pick of B, the
    // request is passed over and B is shown.
    const auto listed = [&state](const std::optional<ConnectedProvider>& provider) {
        return provider &&
               std::find(state.providers.begin(), state.providers.end(), *provider) != state.providers.end();
    };
    if (listed(state.requested))
        return state.requested;
    if (listed(state.selected))
        return state.selected;
    if (state.providers.empty())
        return std::nullopt;
    return state.providers.front();
}

CategoryPresenter::Content CategoryPresenter::content(Section section,
                                                      const std::optional<ConnectedProvider>& current) {
    // Without a provider the section decides: the GitHub section gets its own page, the others the
    // deployments page.
    if (!current)
        return {section == Section::github ? Content::Kind::github : Content::Kind::deployments,
                std::nullopt};
    switch (current->kind) {
    case ConnectedProvider::Kind::github:
        return {Content::Kind::github, std::nullopt};
    case ConnectedProvider::Kind::vercel:
        return {Content::Kind::deployments, std::nullopt};
    case ConnectedProvider::Kind::integration:
        break;
    }
    return {Content::Kind::integration, current->integration};
}

CategoryPresenter::View CategoryPresenter::view(const State& state) {
    View view;
    const std::optional<ConnectedProvider> shown = current(state);
    view.content = content(state.section, shown);
    // A lone provider needs no tab, yet its content is already set above, so the page is still
    // filled.
    if (state.providers.size() < 2)
        return view;
    for (const ConnectedProvider& provider : state.providers)
        view.tabs.push_back({provider, ShownText::plain(std::string(providerTitle(provider))),
                             TabPresenter::brand(provider), shown == provider});
    return view;
}

} // namespace quillbrook
