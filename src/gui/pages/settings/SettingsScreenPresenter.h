#pragma once

#include "core/state/SettingsPane.h"
#include "core/text/TextKey.h"

#include <QColor>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The frame of the settings screen: the panes with their titles, symbols and tints, the sidebar,
// which pane shows and what is remembered of it, the Integrations pane's header and the two
// confirmations. Plain values, no widgets and no model.
class SettingsScreenPresenter {
public:
    // The sidebar's order, which differs from the declaration order: Sections comes fifth.
    static constexpr std::array<SettingsPane, 8> kSidebarOrder{
        SettingsPane::projects, SettingsPane::integrations, SettingsPane::appearance,    SettingsPane::layout,
        SettingsPane::sections, SettingsPane::behavior,     SettingsPane::notifications, SettingsPane::data};

    // The pane's English title, which is also its stored value and its text key.
    static std::string_view rawValue(SettingsPane pane);
    // Exactly a raw value, case-sensitive; any other text is nothing.
    static std::optional<SettingsPane> paneFromRawValue(std::string_view text);
    static std::string_view symbol(SettingsPane pane);
    static QColor tint(SettingsPane pane);

    struct SidebarItem {
        SettingsPane pane = SettingsPane::projects;
        TextKey title;
        std::string symbol;
        QColor tint;
        bool selected = false;

        bool operator==(const SidebarItem&) const = default;
    };
    static std::vector<SidebarItem> sidebar(SettingsPane shown);

    // The pane a new screen opens at: the pending request, else the last pane.
    static SettingsPane initialPane(std::optional<SettingsPane> request, SettingsPane last);

    // What the screen does when the request changes or a pane is chosen while it is shown.
    struct PaneChange {
        SettingsPane shown = SettingsPane::projects;
        // A pending request is always taken, even one naming the pane already shown.
        bool clearRequest = false;
        // The pane becomes the last pane only when it changed after the screen was built.
        std::optional<SettingsPane> lastPane;

        bool operator==(const PaneChange&) const = default;
    };
    static PaneChange requested(SettingsPane shown, std::optional<SettingsPane> request);
    static PaneChange chosen(SettingsPane shown, SettingsPane choice);

    // The Integrations pane's header, naming the selected project.
    static TextKey integrationsHeader(const std::string& projectName);

    struct Confirmation {
        TextKey title;
        TextKey message;
        TextKey destructive;
        TextKey cancel;
        // The destructive button's title while what it confirmed runs ("Removing…"); a
        // confirmation of something done at once has none.
        TextKey running = TextKey();
        // What was confirmed runs (the keyring may take long to answer): a press starts nothing.
        bool busy = false;

        bool operator==(const Confirmation&) const = default;
    };
    // The removal names the project selected when the confirmation opens.
    static Confirmation removal(const std::string& projectName);
    static Confirmation erase();

    // The sidebar's width and padding, scaled by the panel size; the item's height stays.
    static constexpr double kSidebarWidth = 156;
    static constexpr double kSidebarPadding = 8;
    static constexpr double kItemHeight = 28;
};

} // namespace quillbrook
