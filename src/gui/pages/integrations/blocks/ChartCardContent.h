#pragma once

#include "core/base/Date.h"
#include "core/text/TextKey.h"

#include <string>
#include <vector>

namespace quillbrook {

// One day of a chart card, as a section builder describes it; the card turns it into the kit's
// DayChartPoint. The title is a formatted day (shown as given), the lines are texts to translate.
struct ChartPointContent {
    enum class Tint { accent, failure };

    Date day;
    double value = 0;
    Tint tint = Tint::accent;
    std::string title;
    std::vector<TextKey> lines;

    bool operator==(const ChartPointContent&) const = default;
};

// A per-day chart in its card: the eyebrow (label key and symbol), bars or a line, the
// accessible name, and the points oldest first.
struct ChartCardContent {
    enum class Style { bars, line };

    TextKey label;
    std::string symbol;
    Style style = Style::bars;
    TextKey accessibleName;
    std::vector<ChartPointContent> points;
    // The locale the axes write days and numbers in (the model's, as the section's figures).
    std::string locale = "en";

    bool operator==(const ChartCardContent&) const = default;
};

} // namespace quillbrook
