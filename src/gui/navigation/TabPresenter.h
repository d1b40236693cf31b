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

class ModelFacets;

// What one entry of the tab bar or sidebar shows.
struct TabEntry {
    Tab tab;
    QString title;      // localized, plain text
    std::string symbol; // drawn when there is no brand
    std::optional<Brand> brand;
    bool selected = false;
    int shortcut = 0; // the 1-based position; Ctrl+digit only up to 9
    QString toolTip;  // "Title · Ctrl+N", also past 9
    std::optional<PanelHeaderPresenter::Badge> badge;
};

// Decides what the tab bar and sidebar show, from the navigation, settings and panel facets: the visible tabs
// in order with their labels, which one is selected, and when labels give way to icons.
class TabPresenter {
public:
    // The badge of a tab (the panel header's presenter computes them); none when empty.
    using BadgeSource = std::function<std::optional<PanelHeaderPresenter::Badge>(const Tab&)>;

    TabPresenter() = delete;

    static constexpr double kLabelledTabBarWidth = 760;
    static constexpr double kWideSidebarWidth = 720;
    static constexpr int kShortcutCount = 9;

    static std::vector<TabEntry> entries(const ModelFacets& model, const BadgeSource& badges = nullptr);
    // The tab bar shows icons only when labels are off or the panel is narrower than 760.
    static bool iconOnlyTabs(const ModelFacets& model);
    // The sidebar shows titles and badges from a panel width of 720; it ignores the label setting.
    static bool wideSidebar(const ModelFacets& model);
    // "Overview · Ctrl+1", with the title as given.
    static QString toolTip(const QString& title, int shortcut);
    // The tab Ctrl+digit at this 0-based index selects, or nothing past the visible tabs or 9.
    static std::optional<Tab> shortcutTab(const ModelFacets& model, int index);
    static Brand brand(const ConnectedProvider& provider);
};

} // namespace quillbrook
