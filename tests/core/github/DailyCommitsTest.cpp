#include "core/github/DailyCommits.h"
#include "core/base/Calendar.h"
#include "core/github/CommitSummary.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

Date at(const char* iso) {
    return *parseIso8601(iso);
}

CommitSummary commitAt(std::optional<Date> committer, std::optional<Date> author = std::nullopt) {
    CommitSummary commit;
    commit.sha = "0";
    if (committer)
        commit.commit.committer = CommitSummary::Detail::Author{committer};
    if (author)
        commit.commit.author = CommitSummary::Detail::Author{author};
    return commit;
}

TEST(DailyCommitsTest, CountsCommitsOnLocalDaysEndingToday) {
    const Calendar newYork("America/New_York");
    const Date now = at("2024-03-20T15:00:00-04:00");
    const std::vector<CommitSummary> commits = {
        commitAt(at("2024-03-20T00:00:30-04:00")),                                  // first minute of today
        commitAt(at("2024-03-20T23:59:30-04:00")),                                  // last minute of today
        commitAt(at("2024-03-19T23:30:00-04:00"), at("2024-03-18T12:00:00-04:00")), // committer wins
        commitAt(std::nullopt, at("2024-03-10T12:00:00-04:00")),                    // author only
        commitAt(std::nullopt),                    // undated: counted nowhere
        commitAt(at("2024-02-19T23:59:00-05:00")), // before the first day
        commitAt(at("2024-03-21T01:00:00-04:00")), // after today
        commitAt(at("2024-03-20T03:30:00Z")),      // 23:30 on the 19th in New York
    };

    const std::vector<DailyCommits> series = DailyCommits::series(commits, 30, now, newYork);
    ASSERT_EQ(series.size(), 30u);
    EXPECT_EQ(series.front().day, at("2024-02-20T00:00:00-05:00"));
    EXPECT_EQ(series.back().day, at("2024-03-20T00:00:00-04:00"));
    // The clocks went forward on 10 March: that day and the next still start at local midnight.
    EXPECT_EQ(series[19].day, at("2024-03-10T00:00:00-05:00"));
    EXPECT_EQ(series[20].day, at("2024-03-11T00:00:00-04:00"));

    std::int64_t total = 0;
    for (const DailyCommits& entry : series)
        total += entry.count;
    EXPECT_EQ(series[29].count, 2);
    EXPECT_EQ(series[28].count, 2);
    EXPECT_EQ(series[27].count, 0);
    EXPECT_EQ(series[19].count, 1);
    EXPECT_EQ(series[0].count, 0);
    EXPECT_EQ(total, 5);
}

TEST(DailyCommitsTest, AlwaysExactlyTheAskedNumberOfDays) {
    const Calendar utc = Calendar::utc();
    const Date now = at("2024-05-01T12:00:00Z");
    const std::vector<CommitSummary> old = {commitAt(at("2024-01-01T00:00:00Z"))};

    const auto thirty = DailyCommits::series(old, 30, now, utc);
    ASSERT_EQ(thirty.size(), 30u);
    for (const DailyCommits& entry : thirty)
        EXPECT_EQ(entry.count, 0);
    EXPECT_TRUE(DailyCommits::series(old, 0, now, utc).empty());
    EXPECT_TRUE(DailyCommits::series(old, -3, now, utc).empty());

    const auto one = DailyCommits::series({commitAt(at("2024-05-01T23:59:59Z"))}, 1, now, utc);
    EXPECT_EQ(one, (std::vector<DailyCommits>{{at("2024-05-01T00:00:00Z"), 1}}));
}

} // namespace
} // namespace quillbrook
