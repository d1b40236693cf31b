/*
 * Checks two figures that a snapshot derives from its list of issues: how many count as errors,
 * and how many events the last day had. Both follow the current contents of the list, so the tests
 * fill it by hand and need no request.
 */
#include "core/integrations/SentrySnapshot.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillbrook {
namespace {

SentryIssue sentryIssue(std::optional<std::string> level, std::optional<std::string> count = std::nullopt) {
    SentryIssue issue;
    issue.id = "1";
    issue.title = "t";
    issue.level = std::move(level);
    issue.count = std::move(count);
    return issue;
}

TEST(SentrySnapshotTest, ErrorsCountErrorFatalAndMissingLevelsExactly) {
    SentrySnapshot snapshot;
    EXPECT_EQ(snapshot.errors(), 0);
    EXPECT_EQ(snapshot.eventsLast24h(), 0);

    // Levels match as exact lower-case text. The two lower-case levels and the issue without one
    // make the 3; an empty string is a level of its own, not a missing one.
    snapshot.issues = {sentryIssue("error"),   sentryIssue("fatal"), sentryIssue(std::nullopt),
                       sentryIssue("warning"), sentryIssue("Error"), sentryIssue("FATAL"),
                       sentryIssue("")};
    EXPECT_EQ(snapshot.errors(), 3);
}

// The tile "Events · 24h" adds the issues' last 24 hours, never their lifetime counts.
TEST(SentrySnapshotTest, EventsOfTheLastDayAddUpAndSaturateInsteadOfOverflowing) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // A missing value adds nothing and only the final total is clamped: kMax + 1 - 5 gives kMax -
    // 4, where clamping at each step would give kMax - 5.
    const struct {
        std::vector<std::optional<std::int64_t>> lastDay;
        std::int64_t total;
    } cases[] = {
        {{5, std::nullopt, 0}, 5},
        {{3, -1, 4}, 6},
        {{kMax, 1}, kMax},
        {{kMax, kMax, kMax}, kMax},
        {{kMin, -1}, kMin},
        // The total is exact even when a partial sum leaves the range.
        {{kMax, 1, -5}, kMax - 4},
        {{kMax, kMin}, -1},
    };
    for (const auto& c : cases) {
        SentrySnapshot snapshot;
        for (const auto& events : c.lastDay) {
            SentryIssue issue = sentryIssue("error", "1000");
            issue.eventsLast24h = events;
            snapshot.issues.push_back(issue);
        }
        EXPECT_EQ(snapshot.eventsLast24h(), c.total);
    }
}

} // namespace
} // namespace quillbrook
