/*
 * Checks when a project's data may be fetched again. Each schedule is moved on by succeeded() or
 * failed() with the finishing time and an optional pause set by the provider; nextCheck(), isDue()
 * and allowsManualRefresh() then read the resulting state. Automatic checks obey the polling
 * interval, the backoff, the pause and a set of gates, while a manual refresh is held back by the
 * pause but not by the backoff. The last tests cover the stored form, for one schedule and for a
 * table keyed by project.
 */
#include "core/state/RefreshSchedule.h"
#include "core/state/RefreshSchedules.h"

#include "core/json/StrictJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillbrook {
namespace {

const Date kFinish = dateFromReferenceSeconds(700000000.0);

Date after(double seconds) {
    return kFinish + Seconds(seconds);
}

// The flags after the time are expanded, authenticated, enabled, suspended, connected and loading.
// These values open all the gates and choose the shortest polling interval, so the answer depends
// on the schedule and the time.
bool dueWithDefaults(const RefreshSchedule& schedule, Date at) {
    return schedule.isDue(at, true, true, true, false, true, false);
}

TEST(RefreshScheduleTest, FreshScheduleIsDueAtOnce) {
    const RefreshSchedule schedule;
    // With nothing finished yet, the next check lies in the far past, earlier than the time used
    // on the next line, so no real clock value comes before it.
    EXPECT_LT(schedule.nextCheck(true, true), dateFromReferenceSeconds(-6e10));
    EXPECT_TRUE(dueWithDefaults(schedule, dateFromReferenceSeconds(-6e10)));
    EXPECT_TRUE(dueWithDefaults(schedule, kFinish));
    EXPECT_TRUE(schedule.allowsManualRefresh(kFinish));
}

TEST(RefreshScheduleTest, PollingIntervalFollowsPanelAndKey) {
    RefreshSchedule schedule;
    schedule.succeeded(kFinish, std::nullopt);
    struct Case {
        bool expanded;
        bool authenticated;
        double interval;
    };
    // The key matters just while the panel is expanded: 60 s with it, 180 s without. Collapsed,
    // both cases wait 300 s. The check is due at the exact end of the interval and not a
    // millisecond sooner.
    for (const Case& c :
         {Case{true, true, 60}, Case{true, false, 180}, Case{false, true, 300}, Case{false, false, 300}}) {
        SCOPED_TRACE(::testing::Message()
                     << "expanded " << c.expanded << ", authenticated " << c.authenticated);
        EXPECT_EQ(schedule.nextCheck(c.expanded, c.authenticated), after(c.interval));
        EXPECT_FALSE(
            schedule.isDue(after(c.interval - 0.001), c.expanded, c.authenticated, true, false, true, false));
        EXPECT_TRUE(schedule.isDue(after(c.interval), c.expanded, c.authenticated, true, false, true, false));
    }
}

TEST(RefreshScheduleTest, FailuresBackOffAndTheSeventhWaitsForTheUser) {
    // Expected backoff after the n-th failure in a row, all at the same moment.
    const double backoff[] = {60, 120, 240, 480, 960, 1920, 3600, 3600, 3600};
    RefreshSchedule schedule;
    for (int failure = 1; failure <= 9; ++failure) {
        SCOPED_TRACE(::testing::Message() << "failure " << failure);
        schedule.failed(kFinish, std::nullopt, false);
        // The wait doubles from 60 s and is capped at an hour: the seventh would be 60 * 64 = 3840
        // and becomes 3600. The count stops at 7 as well, so further failures change neither.
        EXPECT_EQ(schedule.failureCount, std::min(failure, 7));
        EXPECT_EQ(schedule.automaticRetryAt, after(backoff[failure - 1]));
        EXPECT_EQ(schedule.nextCheck(true, true), after(backoff[failure - 1]));
        // The later of polling interval and backoff wins. Collapsed, the first three backoffs of
        // 60, 120 and 240 s are hidden behind the 300 s interval; from 480 s on the backoff
        // decides.
        EXPECT_EQ(schedule.nextCheck(false, true), after(std::max(300.0, backoff[failure - 1])));
        EXPECT_EQ(schedule.requiresUserAction, failure >= 7);
        // A million seconds is far beyond any backoff, so from the seventh failure on it is
        // requiresUserAction that blocks, not a date.
        EXPECT_EQ(dueWithDefaults(schedule, after(1e6)), failure < 7);
        EXPECT_TRUE(schedule.allowsManualRefresh(kFinish));
    }
    schedule.succeeded(after(10), std::nullopt);
    // One success wipes the count, the backoff and the flag, so the next check is again a plain 60
    // s later, at 10 + 60 = 70.
    EXPECT_EQ(schedule, (RefreshSchedule{after(10), 0, std::nullopt, std::nullopt, false}));
    EXPECT_TRUE(dueWithDefaults(schedule, after(70)));
}

TEST(RefreshScheduleTest, FailureThatNeedsTheUserStopsAutomaticChecksAtOnce) {
    RefreshSchedule schedule;
    schedule.failed(kFinish, std::nullopt, true);
    EXPECT_EQ(schedule.failureCount, 1);
    EXPECT_TRUE(schedule.requiresUserAction);
    EXPECT_FALSE(dueWithDefaults(schedule, after(1e6)));
    EXPECT_TRUE(schedule.allowsManualRefresh(kFinish));
    // A later failure that only asks to wait clears the flag again.
    schedule.failed(after(1), std::nullopt, false);
    EXPECT_FALSE(schedule.requiresUserAction);
}

TEST(RefreshScheduleTest, ProviderPauseHoldsBackAutomaticAndManualRefresh) {
    const Date pauseEnd = after(900);
    RefreshSchedule schedule;
    schedule.succeeded(kFinish, pauseEnd);
    EXPECT_EQ(schedule.serverRetryAt, pauseEnd);
    // The pause outlasts the 60 s interval, so it sets the next check even after a success.
    EXPECT_EQ(schedule.nextCheck(true, true), pauseEnd);
    EXPECT_FALSE(schedule.allowsManualRefresh(after(899)));
    EXPECT_TRUE(schedule.allowsManualRefresh(pauseEnd));
    EXPECT_FALSE(dueWithDefaults(schedule, after(899)));
    EXPECT_TRUE(dueWithDefaults(schedule, pauseEnd));

    // A failure keeps the pause when one is announced, and the later of pause and backoff wins.
    schedule.failed(after(1000), after(1030), false);
    EXPECT_EQ(schedule.serverRetryAt, after(1030));
    // The count is 1 again after the earlier success, so the backoff ends at 1000 + 60 = 1060,
    // later than the pause at 1030.
    EXPECT_EQ(schedule.nextCheck(true, true), after(1060));

    schedule.succeeded(after(2000), std::nullopt);
    EXPECT_EQ(schedule.serverRetryAt, std::nullopt);
    EXPECT_TRUE(schedule.allowsManualRefresh(after(2000)));
}

TEST(RefreshScheduleTest, GatesStopAutomaticChecksWhateverTheDates) {
    // A fresh schedule is due at any realistic time, so a false answer below can come from nothing
    // but the one gate each row closes.
    const RefreshSchedule fresh;
    const Date at = after(1e6);
    struct Case {
        const char* name;
        bool enabled;
        bool suspended;
        bool connected;
        bool loading;
    };
    const Case cases[] = {
        {"disabled", false, false, true, false},
        {"suspended", true, true, true, false},
        {"not connected", true, false, false, false},
        {"loading", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(fresh.isDue(at, true, true, c.enabled, c.suspended, c.connected, c.loading));
    }
}

TEST(RefreshScheduleTest, EncodesOnlyPresentDates) {
    EXPECT_EQ(RefreshSchedule().toJson(),
              nlohmann::json::parse(R"({"failureCount":0,"requiresUserAction":false})"));

    RefreshSchedule schedule;
    schedule.failed(kFinish, after(500), true);
    const nlohmann::json encoded = schedule.toJson();
    // The first backoff gives 700000000 + 60. The dates are numbers on the reference-seconds
    // scale, and absent ones are left out instead of being written as null.
    EXPECT_EQ(encoded, nlohmann::json::parse(R"({"lastFinishedAt":700000000,"failureCount":1,
        "automaticRetryAt":700000060,"serverRetryAt":700000500,"requiresUserAction":true})"));
    EXPECT_EQ(RefreshSchedule::fromJson(encoded), schedule);
}

TEST(RefreshScheduleTest, DecodesStrictlyAndClampsTheFailureCount) {
    // When reading, a null date counts as absent and unknown keys are ignored. The count and the
    // flag are required, and neither is converted from another type.
    const RefreshSchedule read = RefreshSchedule::fromJson(nlohmann::json::parse(
        R"({"failureCount":2,"requiresUserAction":false,"lastFinishedAt":1.5,"serverRetryAt":null,"extra":[1]})"));
    EXPECT_EQ(read, (RefreshSchedule{dateFromReferenceSeconds(1.5), 2, std::nullopt, std::nullopt, false}));

    for (const char* body :
         {R"({"requiresUserAction":false})", R"({"failureCount":0})",
          R"({"failureCount":"1","requiresUserAction":false})",
          R"({"failureCount":1.5,"requiresUserAction":false})",
          R"({"failureCount":1,"requiresUserAction":0})",
          R"({"failureCount":1,"requiresUserAction":false,"automaticRetryAt":"soon"})", R"([])"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(RefreshSchedule::fromJson(nlohmann::json::parse(body)), DecodingError);
    }

    struct Case {
        const char* count;
        std::int64_t expected;
    };
    // Stored counts are brought into 0 to 7 on reading. Without that, adding one to the largest
    // 64-bit value would overflow, and a negative count would give a backoff outside the table.
    // The failure that follows shows the loaded schedule still works: -3 becomes 0, then 1.
    for (const Case& c : {Case{"99", 7}, Case{"9223372036854775807", 7}, Case{"-3", 0}, Case{"7", 7}}) {
        SCOPED_TRACE(c.count);
        RefreshSchedule schedule = RefreshSchedule::fromJson(nlohmann::json::parse(
            std::string(R"({"requiresUserAction":false,"failureCount":)") + c.count + "}"));
        EXPECT_EQ(schedule.failureCount, c.expected);
        schedule.failed(kFinish, std::nullopt, false);
        EXPECT_GE(schedule.failureCount, 1);
        EXPECT_LE(schedule.failureCount, 7);
        EXPECT_LE(*schedule.automaticRetryAt, after(3600));
    }
}

TEST(RefreshScheduleTest, ChangedFieldsStayWithinTheCountOnFailure) {
    RefreshSchedule schedule;
    // The field is public and can be set past the check done on reading, so failed() has to limit
    // it as well: -40 counts as 0 and becomes 1, not -39.
    schedule.failureCount = -40;
    schedule.failed(kFinish, std::nullopt, false);
    EXPECT_EQ(schedule.failureCount, 1);
    EXPECT_EQ(schedule.automaticRetryAt, after(60));
}

TEST(RefreshScheduleTest, TablesAreKeyedByProjectIdentifier) {
    const Uuid first = *Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    const Uuid second = *Uuid::parse("00000000-0000-4000-8000-000000000001");
    RefreshSchedules schedules;
    schedules[first].failed(kFinish, std::nullopt, false);
    schedules[second] = RefreshSchedule();

    const nlohmann::json encoded = refreshSchedulesToJson(schedules);
    ASSERT_TRUE(encoded.contains("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_EQ(refreshSchedulesFromJson(encoded), schedules);
    EXPECT_EQ(refreshSchedulesToJson({}), nlohmann::json::object());

    // Keys are written in upper case but read in either case, so a lower-case key finds the same
    // project.
    const auto lowerCase = nlohmann::json::parse(
        R"({"e621e1f8-c36c-495a-93fc-0c247a3e6e5f":{"failureCount":0,"requiresUserAction":false}})");
    EXPECT_EQ(refreshSchedulesFromJson(lowerCase).count(first), 1u);

    // A bad key or an incomplete schedule makes the read throw; the entry is not skipped.
    for (const char* body : {R"({"not-a-uuid":{"failureCount":0,"requiresUserAction":false}})",
                             R"({"E621E1F8-C36C-495A-93FC-0C247A3E6E5F":{"failureCount":0}})", R"([])"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(refreshSchedulesFromJson(nlohmann::json::parse(body)), DecodingError);
    }
}

} // namespace
} // namespace quillbrook
