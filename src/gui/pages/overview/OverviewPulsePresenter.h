#pragma once

#include "app/design/Tone.h"
#include "core/state/Section.h"
#include "core/text/TextKey.h"
#include "gui/design/Brand.h"
#include "gui/pages/overview/OverviewState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The overview's "Today" card: up to four of today's figures from the snapshots already held,
// each opening the section it comes from. Plain values, no widgets.
class OverviewPulsePresenter {
public:
    static constexpr std::size_t kMaximumMetrics = 4;

    struct Metric {
        std::string id;
        Brand brand = Brand::github;
        TextKey label;
        std::string value; // the figure as shown
        std::optional<ShownText> caption;
        Tone tone = Tone::neutral;
        Section section = Section::overview;
        bool zero = false;
        bool operator==(const Metric&) const = default;
    };

    // Revenue and agent sessions count the UTC day; commits and deployments the day of the
    // state's time zone.
    static std::vector<Metric> pulse(const OverviewState& state);
    // Every metric is zero: the card shows one line of chips instead of figures.
    static bool allZero(const std::vector<Metric>& metrics);
};

} // namespace quillbrook
