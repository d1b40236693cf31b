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

    snapshot.issues = {sentryIssue("error"),   sentryIssue("fatal"), sentryIssue(std::nullopt),
                       sentryIssue("warning"), sentryIssue("Error"), sentryIssue("FATAL"),
                       sentryIssue("")};
    EXPECT_EQ(snapshot.errors(), 3);
}

TEST(SentrySnapshotTest, EventsAddUpAndSaturateInsteadOfOverflowing) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        std::vector<std::optional<std::string>> counts;
        std::int64_t total;
    } cases[] = {
        {{"5", std::nullopt, "many"}, 5},
        {{"3", "-1", "+4"}, 6},
        {{"9223372036854775807", "1"}, kMax},
        {{"9223372036854775807", "9223372036854775807", "9223372036854775807"}, kMax},
        {{"-9223372036854775808", "-1"}, kMin},
        // The total is exact even when a partial sum leaves the range.
        {{"9223372036854775807", "1", "-5"}, kMax - 4},
        {{"9223372036854775807", "-9223372036854775808"}, -1},
    };
    for (const auto& c : cases) {
        SentrySnapshot snapshot;
        for (const auto& count : c.counts)
            snapshot.issues.push_back(sentryIssue("error", count));
        EXPECT_EQ(snapshot.eventsLast24h(), c.total);
    }
}

} // namespace
} // namespace quillbrook
