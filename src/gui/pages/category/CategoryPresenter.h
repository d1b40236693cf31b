#pragma once

#include "core/state/ConnectedProvider.h"
#include "core/state/Section.h"
#include "core/text/TextKey.h"
#include "gui/design/Brand.h"

#include <optional>
#include <vector>

namespace quillbrook {

// What a category page shows: the provider tabs (only with two or more providers) and which
// provider's page fills the section. Plain values; `CategoryView` renders them.
class CategoryPresenter {
public:
    struct State {
        Section section = Section::github;
        // The providers the section's category lists for the selected project, in list order.
        std::vector<ConnectedProvider> providers;
        // A provider another part asked to show (`navigate(provider)`), if any.
        std::optional<ConnectedProvider> requested;
        // The provider the user last picked on this page.
        std::optional<ConnectedProvider> selected;
    };

    // Which page fills the section.
    struct Content {
        enum class Kind { github, deployments, integration };
        Kind kind = Kind::deployments;
        std::optional<IntegrationKind> integration;
        bool operator==(const Content&) const = default;
    };

    struct TabView {
        ConnectedProvider provider;
        // The service's name, shown as it stands.
        ShownText title;
        Brand brand = Brand::github;
        bool selected = false;
        bool operator==(const TabView&) const = default;
    };

    struct View {
        std::vector<TabView> tabs;
        Content content;
        bool operator==(const View&) const = default;
    };

    CategoryPresenter() = delete;

    // The provider in view: a request of this category, else the user's pick while it is listed,
    // else the first provider; none without providers.
    static std::optional<ConnectedProvider> current(const State& state);
    static Content content(Section section, const std::optional<ConnectedProvider>& current);
    static View view(const State& state);
};

} // namespace quillbrook
