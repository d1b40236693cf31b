#pragma once

#include "core/github/DailyCommits.h"
#include "core/text/TextKey.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// What the commit map shows: a calendar grid of the days (one column per week, the locale's
// first weekday on top), four strengths relative to the busiest day, weekday labels on rows 1, 3
// and 5, and a read-out of the total or of the hovered day. Plain functions, no widgets.
class CommitMapPresenter {
public:
    struct State {
        std::vector<DailyCommits> days;
        // Weekday order, weekday names and day texts.
        std::string locale;
        // The zone the days were counted in.
        std::string timeZoneId = "UTC";
        std::optional<DailyCommits> hovered;

        bool operator==(const State&) const = default;
    };

    struct Cell {
        // Empty before the first and after the last day.
        std::optional<DailyCommits> day;
        // 0 (no commits) to 4 (near the peak).
        int level = 0;
        // "Tue, 3 Mar · 4"; empty for an empty cell.
        std::string tooltip;
        // "Tue, 3 Mar, 4"; empty for an empty cell.
        std::string accessibleText;
        bool hovered = false;

        bool operator==(const Cell&) const = default;
    };
    using Column = std::array<Cell, 7>;

    struct View {
        // No days: the message in place of the grid and legend.
        bool unavailable = true;
        std::vector<Column> columns;
        // Rows 0 to 6; only rows 1, 3 and 5 carry a name.
        std::array<std::string, 7> rowLabels;
        // "%lld commits" with the total, or the hovered day's text as it stands.
        ShownText readout;
        // The read-out names a hovered day (drawn in the primary colour).
        bool readoutNamesDay = false;

        bool operator==(const View&) const = default;
    };

    static View present(const State& state);

    // The largest count, at least 1.
    static std::int64_t peak(const std::vector<DailyCommits>& days);
    // 0 below one commit, else min(trunc(count / peak × 3.99) + 1, 4).
    static int level(std::int64_t count, std::int64_t peak);
    // The accent's opacity of a level above 0: level × 0.19 + 0.25, never above 1.
    static double opacity(int level);
    // The days in weeks of seven cells, the first cell of each on `firstWeekday` (1 = Sunday).
    static std::vector<std::array<std::optional<DailyCommits>, 7>>
    weeks(const std::vector<DailyCommits>& days, int firstWeekday, const std::string& timeZoneId);
    // The day as the locale writes "EEE d MMM".
    static std::string dayText(const DailyCommits& day, const std::string& locale,
                               const std::string& timeZoneId);
};

} // namespace quillbrook
