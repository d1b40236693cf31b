/*
 * Checks how a run of daily commit counts becomes a map with one column per week and one row per
 * weekday. The presenter's small steps (level, opacity, peak, weeks) are tested on their own, and
 * the complete view through its columns, row labels and read-out. Days are real dates in a named
 * zone, so the tests also fix how the locale's first weekday and the zone decide the row of a day.
 */
#include "gui/pages/github/CommitMapPresenter.h"

#include "core/base/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace commit_map_presenter_test {

// `counts.size()` days from the civil day given, in UTC.
std::vector<DailyCommits> daysFrom(int year, int month, int day, const std::vector<std::int64_t>& counts) {
    const Calendar utc = Calendar::utc();
    Date date = utc.date({year, month, day});
    std::vector<DailyCommits> days;
    for (const std::int64_t count : counts) {
        days.push_back({date, count});
        date = utc.addingDays(date, 1);
    }
    return days;
}

// Levels split the peak into quarters, rounded up: 2 of 10 is 0.8 of a quarter and gives level 1,
// while 3 of 10 is 1.2 and gives level 2. Zero and negative counts give 0, and a peak of 0 must
// not break the division.
TEST(CommitMapPresenterTest, LevelsFollowThePeak) {
    struct Case {
        std::int64_t count;
        std::int64_t peak;
        int level;
    };
    for (const Case& c : std::vector<Case>{{0, 10, 0},
                                           {-3, 10, 0},
                                           {1, 10, 1},
                                           {2, 10, 1},
                                           {3, 10, 2},
                                           {5, 10, 2},
                                           {6, 10, 3},
                                           {7, 10, 3},
                                           {8, 10, 4},
                                           {10, 10, 4},
                                           {1, 1, 4},
                                           {1, 0, 4}})
        EXPECT_EQ(CommitMapPresenter::level(c.count, c.peak), c.level) << c.count << " of " << c.peak;
    // Opacity is 0.19 × level + 0.25, so level 1 gives 0.44 and level 3 gives 0.82.
    EXPECT_DOUBLE_EQ(CommitMapPresenter::opacity(1), 0.44);
    EXPECT_DOUBLE_EQ(CommitMapPresenter::opacity(3), 0.82);
    // 0.19 × 4 + 0.25 would be 1.01: a colour's opacity stops at 1.
    EXPECT_DOUBLE_EQ(CommitMapPresenter::opacity(4), 1.0);
    // The peak is at least 1, even with no days or only empty ones, so it can be divided by.
    EXPECT_EQ(CommitMapPresenter::peak({}), 1);
    EXPECT_EQ(CommitMapPresenter::peak(daysFrom(2026, 3, 1, {0, 0})), 1);
}

// 1 March 2026 is a Sunday: the first column of a Sunday-first week has no leading cell; a
// Monday-first week puts six empty cells before it and needs a sixth column.
TEST(CommitMapPresenterTest, WeeksStartOnTheLocalesFirstWeekday) {
    // With no leading cells, 30 days fit in 5 columns of 7. With six before them they need 36
    // cells, one more than 5 columns hold.
    const std::vector<DailyCommits> days = daysFrom(2026, 3, 1, std::vector<std::int64_t>(30, 1));
    struct Case {
        const char* locale;
        std::size_t columns;
        std::size_t lead;
        // Only every second row has a label. In Spanish, rows 1, 3 and 5 of a Monday-first week
        // are martes, jueves and sábado.
        std::array<std::string, 3> labels; // rows 1, 3 and 5
    };
    for (const Case& c :
         std::vector<Case>{{"en_US", 5, 0, {"M", "W", "F"}}, {"es_ES", 6, 6, {"M", "J", "S"}}}) {
        SCOPED_TRACE(c.locale);
        const CommitMapPresenter::View view = CommitMapPresenter::present({days, c.locale, "UTC", {}});
        ASSERT_EQ(view.columns.size(), c.columns);
        std::size_t lead = 0;
        // The first column holds at least one day, so this loop ends inside it.
        while (!view.columns[0][lead].day)
            ++lead;
        EXPECT_EQ(lead, c.lead);
        EXPECT_EQ(view.columns[0][lead].day, days.front());
        // Trailing cells fill the last week.
        std::size_t filled = 0;
        for (const auto& column : view.columns)
            for (const auto& cell : column)
                filled += cell.day ? 1 : 0;
        // Counting the filled cells shows that no day was lost or placed twice when the weeks were
        // cut.
        EXPECT_EQ(filled, 30u);
        EXPECT_EQ(view.rowLabels[1], c.labels[0]);
        EXPECT_EQ(view.rowLabels[3], c.labels[1]);
        EXPECT_EQ(view.rowLabels[5], c.labels[2]);
        for (const int row : {0, 2, 4, 6})
            EXPECT_EQ(view.rowLabels[static_cast<std::size_t>(row)], "");
    }
}

TEST(CommitMapPresenterTest, ReadOutShowsTheTotalOrTheHoveredDay) {
    const std::vector<DailyCommits> days = daysFrom(2026, 3, 3, {2, 0, 5});
    CommitMapPresenter::State state{days, "en_GB", "UTC", {}};
    CommitMapPresenter::View view = CommitMapPresenter::present(state);
    EXPECT_FALSE(view.unavailable);
    // Without a hovered day the read-out is the total, 2 + 0 + 5 = 7.
    EXPECT_EQ(view.readout, ShownText::key("%lld commits", {7}));
    EXPECT_FALSE(view.readoutNamesDay);

    // Equal date and count make the same day.
    state.hovered = DailyCommits{days[2].day, 5};
    view = CommitMapPresenter::present(state);
    EXPECT_EQ(view.readout, ShownText::plain("Thu, 5 Mar \u00b7 5"));
    EXPECT_TRUE(view.readoutNamesDay);
    int hovered = 0;
    for (const auto& column : view.columns)
        for (const auto& cell : column) {
            hovered += cell.hovered ? 1 : 0;
            // A day without commits is still a day: it has level 0 and its own texts, unlike the
            // padding cells, whose texts are empty.
            if (cell.day == days[1]) {
                EXPECT_EQ(cell.level, 0);
                EXPECT_EQ(cell.tooltip, "Wed, 4 Mar \u00b7 0");
                EXPECT_EQ(cell.accessibleText, "Wed, 4 Mar, 0");
            }
            if (!cell.day) {
                EXPECT_EQ(cell.tooltip, "");
                EXPECT_EQ(cell.accessibleText, "");
            }
        }
    EXPECT_EQ(hovered, 1);

    // A day no longer shown is hovered nowhere.
    state.hovered = DailyCommits{days[2].day, 6};
    EXPECT_EQ(CommitMapPresenter::present(state).readout, ShownText::key("%lld commits", {7}));
}

// An empty list gives no columns at all, not a week of empty cells.
TEST(CommitMapPresenterTest, NoDaysShowsTheMessageAndAZeroTotal) {
    const CommitMapPresenter::View view = CommitMapPresenter::present({{}, "en_US", "UTC", {}});
    EXPECT_TRUE(view.unavailable);
    EXPECT_TRUE(view.columns.empty());
    EXPECT_EQ(view.readout, ShownText::key("%lld commits", {0}));
}

// Days counted in Tokyo start on the previous UTC day; their weekday is Tokyo's.
TEST(CommitMapPresenterTest, WeekdaysAreThoseOfTheZoneTheDaysWereCountedIn) {
    // Midnight on Sunday 1 March in Tokyo is 15:00 UTC on Saturday 28 February.
    const Date sunday = Calendar("Asia/Tokyo").date({2026, 3, 1});
    // With 1 as the first weekday the rows start on Sunday, so the day falls in row 0 when read in
    // Tokyo time.
    const auto weeks = CommitMapPresenter::weeks({{sunday, 1}}, 1, "Asia/Tokyo");
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_TRUE(weeks[0][0].has_value());
    // The same instant read in UTC is a Saturday and falls in the last row, 6.
    EXPECT_TRUE(CommitMapPresenter::weeks({{sunday, 1}}, 1, "UTC")[0][6].has_value());
}

} // namespace commit_map_presenter_test
} // namespace quillbrook
