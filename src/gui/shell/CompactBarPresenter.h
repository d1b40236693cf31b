#pragma once

#include <string>

namespace quillbrook {

// What the collapsed bar at the top of the shape shows, from the model's state: the status dot's
// meaning, the text of the right wing, the tooltip and the accessible name, and the sizes that
// change between the collapsed and the open panel. Plain values, no widgets.
class CompactBarPresenter {
public:
    // What the bar reads. The summary texts come from the model's status summaries as they stand.
    struct State {
        bool expanded = false;
        std::string projectName;
        std::string statusLabel;
        std::string compactLabel;
        std::string attentionText;
        bool needsAttention = false;
        bool isConnected = false;
        // GitHub's or Vercel's snapshot yields at least one attention event.
        bool hasFailureEvent = false;
        bool connectionError = false;
        bool vercelError = false;
        bool hasAlert = false;
        // The alert's text, so a new alert replacing a shown one is drawn and heard.
        std::string alertText;
        // The focus timer as the bar shows it while a session runs or is paused; empty otherwise.
        std::string focusTimer;
        bool focusPaused = false;
        std::string language;

        bool operator==(const State&) const = default;
    };

    // The status dot, by the first rule that holds.
    enum class Dot { failure, attention, connected, idle };

    static constexpr double kCollapsedPadding = 6;
    static constexpr double kExpandedPadding = 22;
    static constexpr double kDotSize = 6;
    static constexpr double kSpacing = 5;

    static Dot dot(const State& state);
    // The text beside the dot; empty: the dot alone.
    static std::string label(const State& state) { return state.compactLabel; }
    // While an alert shows it replaces the dot and the label.
    static bool showsStatus(const State& state) { return !state.hasAlert; }
    static std::string toolTip(const State& state);
    static std::string accessibleName(const State& state);

    // The widths of the two wings inside the bar's padding (`inner` points wide) around the camera
    // gap, from what each holds (`leftNeed`: the mascot or glyph and, while open, the project's
    // name; `rightNeed`: the dot and its text, or the alert). Each wing has half of what the gap
    // leaves; a side whose content does not fit its half borrows what the other side does not use
    // and the gap down to `kNarrowestGap`, so a name is cut only when the whole bar is too narrow.
    // Where both sides overflow, each keeps at least half of what there is to share.
    struct Wings {
        double left = 0;
        double right = 0;

        bool operator==(const Wings&) const = default;
    };
    static constexpr double kNarrowestGap = 12;
    static Wings wings(double inner, double cameraWidth, double leftNeed, double rightNeed);

    static double padding(bool expanded) { return expanded ? kExpandedPadding : kCollapsedPadding; }
    static double mascotWidth(bool expanded) { return expanded ? 34 : 75; }
    static double alertWidth(bool expanded) { return expanded ? 260 : 75; }
};

} // namespace quillbrook
