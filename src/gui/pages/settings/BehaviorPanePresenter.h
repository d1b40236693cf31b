#pragma once

#include "core/state/LayoutStyle.h"
#include "gui/design/Brand.h"
#include "gui/pages/settings/SettingsChoice.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The Behavior pane: the hover-delay segments, the display menu and the refresh status lines.
// Plain values, no widgets and no model.
class BehaviorPanePresenter {
public:
    struct State {
        bool openOnHover = true;
        double hoverDelay = 0.25;
        std::string preferredDisplay = "primary";
        std::vector<DisplayChoice> displays;
        // The selected project's links, which decide the status lines.
        bool hasGitHubRepository = false;
        bool hasVercel = false;
        // The model's status texts, already in the user's language.
        std::string githubStatus;
        std::string vercelStatus;
        std::optional<std::string> mediaMessage;
    };

    struct StatusLine {
        Brand brand = Brand::github;
        ShownText text;
        bool operator==(const StatusLine&) const = default;
    };

    struct View {
        // The hover delay's segments; the row is greyed and inert while hover opening is off.
        std::vector<SettingsChoice> hoverDelays;
        bool hoverDelayEnabled = true;
        std::vector<SettingsChoice> displays;
        // GitHub first; none when the project links neither (the group then ends at its switch).
        std::vector<StatusLine> statusLines;
        std::optional<ShownText> mediaNotice;
    };

    static constexpr double kInstant = 0.08;
    static constexpr double kShort = 0.25;
    static constexpr double kLong = 0.6;

    // The segment values as text, so that a stored delay selects its segment only when it is
    // exactly one of them.
    static std::string delayValue(double seconds);
    // The stored delay a segment's value stands for; nothing for any other text.
    static std::optional<double> delayFromValue(const std::string& value);

    static std::vector<SettingsChoice> hoverDelays(double current);
    // "Primary display", each connected screen by its name, and, while the saved display is not
    // connected, an entry for it that stays the current choice; the stored value is kept.
    static std::vector<SettingsChoice> displayMenu(const std::string& preferred,
                                                   const std::vector<DisplayChoice>& displays);
    static View present(const State& state);
};

} // namespace quillbrook
