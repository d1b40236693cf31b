/*
 * Turns plain settings and provider state into the segments, menu entries, status lines and notice
 * of the Behavior pane. One table ties each hover delay's seconds to its text value and label, and
 * both conversions and the segments walk it, so they cannot disagree. Nothing is kept between
 * calls: the results depend on the arguments alone.
 */
#include "gui/pages/settings/BehaviorPanePresenter.h"

namespace quillbrook {

namespace behavior_pane_presenter_detail {

constexpr const char* kPrimary = "primary";

struct Delay {
    double seconds;
    const char* value;
    const char* label;
};

// The order of the rows is the order of the segments on screen.
constexpr Delay kDelays[] = {
    {BehaviorPanePresenter::kInstant, "0.08", "Instant"},
    {BehaviorPanePresenter::kShort, "0.25", "Short"},
    {BehaviorPanePresenter::kLong, "0.6", "Long"},
};

} // namespace behavior_pane_presenter_detail

std::string BehaviorPanePresenter::delayValue(double seconds) {
    for (const auto& delay : behavior_pane_presenter_detail::kDelays)
        if (delay.seconds == seconds)
            return delay.value;
    return {};
}

std::optional<double> BehaviorPanePresenter::delayFromValue(const std::string& value) {
    for (const auto& delay : behavior_pane_presenter_detail::kDelays)
        if (value == delay.value)
            return delay.seconds;
    return std::nullopt;
}

std::vector<SettingsChoice> BehaviorPanePresenter::hoverDelays(double current) {
    // A delay that is none of the three (edited by hand) selects no segment.
    std::vector<SettingsChoice> segments;
    for (const auto& delay : behavior_pane_presenter_detail::kDelays)
        segments.push_back(
            SettingsChoice{ShownText(TextKey(delay.label)), delay.value, delay.seconds == current});
    return segments;
}

std::vector<SettingsChoice> BehaviorPanePresenter::displayMenu(const std::string& preferred,
                                                               const std::vector<DisplayChoice>& displays) {
    using behavior_pane_presenter_detail::kPrimary;
    std::vector<std::pair<ShownText, std::string>> options;
    options.emplace_back(ShownText::key("Primary display"), kPrimary);
    // The primary display counts as listed even when no screen is connected. With a saved "B" and
    // screens "A" and "C" this stays false, and a fourth entry with the value "B" is added, so the
    // saved choice can still be shown as selected.
    bool listed = preferred == kPrimary;
    for (const DisplayChoice& display : displays) {
        options.emplace_back(ShownText::plain(display.name), display.id);
        listed = listed || display.id == preferred;
    }
    if (!listed)
        options.emplace_back(ShownText::key("Saved display disconnected — using primary"), preferred);
    // Two screens may share an identifier only by mistake; the first of them is the choice.
    std::vector<SettingsChoice> menu = choices(std::move(options), preferred);
    bool seen = false;
    for (SettingsChoice& choice : menu) {
        // The flag is read before it is updated, so the first match keeps its mark: false, true,
        // true becomes false, true, false.
        choice.selected = choice.selected && !seen;
        seen = seen || choice.selected;
    }
    return menu;
}

BehaviorPanePresenter::View BehaviorPanePresenter::present(const State& state) {
    View view;
    view.hoverDelays = hoverDelays(state.hoverDelay);
    // The segments are filled in either case, so the saved delay can still be seen while the row
    // is inert.
    view.hoverDelayEnabled = state.openOnHover;
    view.displays = displayMenu(state.preferredDisplay, state.displays);
    if (state.hasGitHubRepository)
        view.statusLines.push_back(StatusLine{Brand::github, ShownText::plain(state.githubStatus)});
    if (state.hasVercel)
        view.statusLines.push_back(StatusLine{Brand::vercel, ShownText::plain(state.vercelStatus)});
    // The controller's sentence names the player; it is shown as it stands.
    if (state.mediaMessage)
        view.mediaNotice = ShownText::plain(*state.mediaMessage);
    return view;
}

} // namespace quillbrook
