#pragma once

#include "app/design/Tone.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/Tab.h"
#include "gui/design/Brand.h"
#include "gui/shell/PanelHeaderPresenter.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// What one entry of the tab bar or sidebar shows.
struct TabEntry {
    Tab tab;
    QString title;      // localized, plain text
    std::string symbol; // drawn when there is no brand
    std::optional<Brand> brand;
    bool selected = false;
    int shortcut = 0; // the 1-based position; Ctrl+digit only up to 9
    QString toolTip;  // "Title · Ctrl+N"; past 9, the title alone
    std::optional<PanelHeaderPresenter::Badge> badge;
};

// Decides what the tab bar and sidebar show, from a `State` (read from the facets by
// `TabSource`): the visible tabs in order with their labels, which one is selected, and when
// labels give way to icons.
class TabPresenter {
public:
    // The navigation as the tab bar and sidebar see it.
    struct State {
        struct Item {
            Tab tab;
            // A text key, looked up when the entry is made.
            std::string title;
            std::string symbol;
            // The provider whose mark replaces the symbol, if any.
            std::optional<ConnectedProvider> brand;
        };
        // The visible tabs, in the user's order.
        std::vector<Item> tabs;
        Tab selected = Tab::of(Section::overview);
    };
    // The badge of a tab (the panel header's presenter computes them); none when empty.
    using BadgeSource = std::function<std::optional<PanelHeaderPresenter::Badge>(const Tab&)>;

    TabPresenter() = delete;

    static constexpr double kLabelledTabBarWidth = 760;
    static constexpr double kWideSidebarWidth = 720;
    static constexpr int kShortcutCount = 9;

    static std::vector<TabEntry> entries(const State& state, const BadgeSource& badges = nullptr);
    // The tab bar shows icons only when labels are off or the panel is narrower than 760.
    static bool iconOnlyTabs(bool showTabLabels, double panelWidth);
    // The sidebar shows titles and badges from a panel width of 720; it ignores the label setting.
    static bool wideSidebar(double panelWidth);
    // "Overview · Ctrl+1", with the title as given; the title alone past the ninth tab, which no
    // Ctrl and digit reaches.
    static QString toolTip(const QString& title, int shortcut);
    // The tab Ctrl+digit at this 0-based index selects, or nothing past the visible tabs or 9.
    static std::optional<Tab> shortcutTab(const State& state, int index);
    static Brand brand(const ConnectedProvider& provider);
};

} // namespace quillbrook
