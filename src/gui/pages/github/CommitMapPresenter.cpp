/*
 * Turns the commit counts of a run of days into plain values ready to draw. present() takes the
 * busiest day from peak(), has weeks() cut the days into columns of seven, then gives each cell
 * that holds a day its level, texts and hover mark. No state is kept between calls, so a changed
 * hover means calling present() again with a new State.
 */
#include "gui/pages/github/CommitMapPresenter.h"

#include "core/base/Calendar.h"
#include "core/text/CalendarText.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {

std::int64_t CommitMapPresenter::peak(const std::vector<DailyCommits>& days) {
    std::int64_t result = 1;
    for (const DailyCommits& day : days)
        result = std::max(result, day.count);
    return result;
}

int CommitMapPresenter::level(std::int64_t count, std::int64_t peak) {
    if (count < 1)
        return 0;
    // The factor 3.99 keeps the peak itself in the top step: 10 of 10 gives trunc(3.99) + 1 = 4,
    // and 5 of 10 gives trunc(1.995) + 1 = 2. The cap matters only for a count above the peak.
    const double scaled =
        std::trunc(static_cast<double>(count) / static_cast<double>(std::max<std::int64_t>(peak, 1)) * 3.99);
    return static_cast<int>(std::min(scaled + 1.0, 4.0));
}

double CommitMapPresenter::opacity(int level) {
    // Level 1 gives 0.44; level 4 would give 1.01, hence the cap.
    return std::min(level * 0.19 + 0.25, 1.0);
}

std::vector<std::array<std::optional<DailyCommits>, 7>>
CommitMapPresenter::weeks(const std::vector<DailyCommits>& days, int firstWeekday,
                          const std::string& timeZoneId) {
    std::vector<std::array<std::optional<DailyCommits>, 7>> result;
    if (days.empty())
        return result;
    const Calendar::Day first = Calendar(timeZoneId).day(days.front().day);
    // Empty cells before the first day: weekday 1 with a first weekday of 2 gives (1 - 2 + 7) % 7
    // = 6. Adding 7 keeps the remainder from going negative.
    const int lead = (weekdayOf(first.year, first.month, first.day) - firstWeekday + 7) % 7;
    std::vector<std::optional<DailyCommits>> cells(static_cast<std::size_t>(lead));
    // Only the first day's date is looked up, so the days must be consecutive and in order for the
    // rest to land on their weekdays.
    cells.insert(cells.end(), days.begin(), days.end());
    // Padding to whole weeks keeps the copy of seven below within the cells.
    while (cells.size() % 7 != 0)
        cells.emplace_back();
    for (std::size_t start = 0; start < cells.size(); start += 7) {
        std::array<std::optional<DailyCommits>, 7> column;
        std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(start), 7, column.begin());
        result.push_back(column);
    }
    return result;
}

std::string CommitMapPresenter::dayText(const DailyCommits& day, const std::string& locale,
                                        const std::string& timeZoneId) {
    return formatDateSkeleton(day.day, "EEEdMMM", locale, timeZoneId);
}

CommitMapPresenter::View CommitMapPresenter::present(const State& state) {
    View view;
    const int first = firstWeekday(state.locale);
    const std::array<std::string, 7> names = veryShortWeekdayNames(state.locale);
    for (const int row : {1, 3, 5})
        view.rowLabels[static_cast<std::size_t>(row)] =
            names[static_cast<std::size_t>((first - 1 + row) % 7)];

    std::int64_t total = 0;
    for (const DailyCommits& day : state.days)
        total += day.count;
    view.readout = ShownText::key("%lld commits", {total});
    view.unavailable = state.days.empty();

    const std::int64_t top = peak(state.days);
    for (const auto& week : weeks(state.days, first, state.timeZoneId)) {
        Column column;
        for (std::size_t row = 0; row < 7; ++row) {
            if (!week[row])
                continue;
            Cell& cell = column[row];
            cell.day = week[row];
            cell.level = level(cell.day->count, top);
            const std::string date = dayText(*cell.day, state.locale, state.timeZoneId);
            const std::string count = std::to_string(cell.day->count);
            cell.tooltip = date + " \u00b7 " + count;
            cell.accessibleText = date + ", " + count;
            // Compared by value: a hovered day that is not among the days matches no cell, and the
            // total stays as the read-out.
            cell.hovered = state.hovered == cell.day;
            if (cell.hovered) {
                view.readout = ShownText::plain(cell.tooltip);
                view.readoutNamesDay = true;
            }
        }
        view.columns.push_back(column);
    }
    return view;
}

} // namespace quillbrook
