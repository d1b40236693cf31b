#pragma once

#include "core/state/ConnectedProvider.h"
#include "core/state/IntegrationKind.h"
#include "core/state/Section.h"
#include "core/state/Tab.h"
#include "core/text/TextKey.h"
#include "gui/design/Brand.h"

#include <QColor>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillbrook {

// The Sections pane: one row per tab the panel offers, with its summary and its visibility switch,
// the reset of the tab order, and the tool tabs of the connected integrations. Plain values, no
// widgets and no model.
class SectionsPanePresenter {
public:
    // A tab as the model names it.
    struct TabInfo {
        Tab tab = Tab::of(Section::overview);
        // The model's title of the tab: a section title (a text key) or a provider's name.
        std::string title;
        std::optional<ConnectedProvider> provider;
    };

    struct State {
        std::string language;
        std::vector<TabInfo> availableTabs;
        std::set<std::string> hiddenSections;
        bool hasCustomOrder = false;
        // Connected further integrations, in any order.
        std::vector<IntegrationKind> connectedKinds;
        // How many connected providers the category of a kind lists (`providers(in:)`).
        std::function<std::size_t(IntegrationKind)> categoryProviderCount;
        std::set<IntegrationKind> ownTabs;
    };

    struct TabRow {
        std::string id;
        Tab tab = Tab::of(Section::overview);
        ShownText title;
        TextKey summary;
        std::optional<Brand> brand;
        // Only without a brand: the section's symbol and tint.
        std::string symbol;
        QColor tint;
        // A switch for a tab that can be hidden; "Always on" otherwise.
        bool canHide = false;
        bool visible = true;
    };

    struct ToolRow {
        IntegrationKind kind = IntegrationKind::linear;
        ShownText title;
        TextKey note;
        Brand brand = Brand::linear;
        TextKey switchLabel;
        bool on = false;
        // A tool alone in its category already has that tab to itself: its switch stays on.
        bool enabled = true;
    };

    struct View {
        bool showsResetOrder = false;
        std::vector<TabRow> tabs;
        // Empty when no integration is connected; the pane then shows its empty row.
        std::vector<ToolRow> tools;
    };

    static TextKey tabSummary(const Tab& tab);
    static QColor sectionTint(Section section);
    static ToolRow toolRow(const State& state, IntegrationKind kind);
    static View present(const State& state);
};

} // namespace quillbrook
