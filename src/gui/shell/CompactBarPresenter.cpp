#include "gui/shell/CompactBarPresenter.h"

#include "core/text/AppStrings.h"

namespace quillbrook {

CompactBarPresenter::Dot CompactBarPresenter::dot(const State& state) {
    if (state.hasFailureEvent || state.connectionError || state.vercelError)
        return Dot::failure;
    if (state.needsAttention)
        return Dot::attention;
    if (state.isConnected)
        return Dot::connected;
    return Dot::idle;
}

std::string CompactBarPresenter::toolTip(const State& state) {
    if (state.expanded)
        return AppStrings::text("Collapse Quillbrook", state.language);
    return state.projectName + " · " + state.attentionText;
}

std::string CompactBarPresenter::accessibleName(const State& state) {
    // While a focus session runs the bar shows its timer, and its name says so.
    if (!state.focusTimer.empty())
        return AppStrings::format(state.focusPaused ? "Quillbrook, %@, focus session paused at %@"
                                                    : "Quillbrook, %@, focus session %@ left",
                                  {state.projectName, state.focusTimer}, state.language);
    return AppStrings::format("Quillbrook, %@, %@", {state.projectName, state.statusLabel}, state.language);
}

} // namespace quillbrook
