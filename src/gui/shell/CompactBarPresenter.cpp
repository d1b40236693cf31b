#include "gui/shell/CompactBarPresenter.h"

#include "core/text/AppStrings.h"
#include "core/text/BidiIsolation.h"

#include <algorithm>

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
    // The name is the user's or an import's: its direction stays its own beside our words.
    return bidiIsolated(state.projectName) + " · " + state.attentionText;
}

std::string CompactBarPresenter::accessibleName(const State& state) {
    // While a focus session runs the bar shows its timer, and its name says so.
    if (!state.focusTimer.empty())
        return AppStrings::format(state.focusPaused ? "Quillbrook, %@, focus session paused at %@"
                                                    : "Quillbrook, %@, focus session %@ left",
                                  {state.projectName, state.focusTimer}, state.language);
    return AppStrings::format("Quillbrook, %@, %@", {state.projectName, state.statusLabel}, state.language);
}

CompactBarPresenter::Wings CompactBarPresenter::wings(double inner, double cameraWidth, double leftNeed,
                                                      double rightNeed) {
    inner = std::max(inner, 0.0);
    const double half = std::max((inner - cameraWidth) / 2, 0.0);
    if (leftNeed <= half && rightNeed <= half)
        return {half, half};
    // Each side claims what it needs up to its half; the room beyond the claims (the narrowest
    // gap kept) goes to the sides that need more, at least half of it each where both do.
    const double gap = std::min(std::max(cameraWidth, 0.0), kNarrowestGap);
    const double leftClaim = std::min(leftNeed, half);
    const double rightClaim = std::min(rightNeed, half);
    const double spare = std::max(inner - gap - leftClaim - rightClaim, 0.0);
    const double leftMore = std::max(leftNeed - leftClaim, 0.0);
    const double rightMore = std::max(rightNeed - rightClaim, 0.0);
    double leftGets = std::min(leftMore, spare / 2);
    double rightGets = std::min(rightMore, spare / 2);
    leftGets = std::min(leftMore, spare - rightGets);
    rightGets = std::min(rightMore, spare - leftGets);
    Wings out{leftClaim + leftGets, rightClaim + rightGets};
    // A side that fits keeps as much of its half as the other side leaves.
    if (leftMore <= 0)
        out.left = std::min(half, std::max(inner - gap - out.right, out.left));
    if (rightMore <= 0)
        out.right = std::min(half, std::max(inner - gap - out.left, out.right));
    return out;
}

} // namespace quillbrook
