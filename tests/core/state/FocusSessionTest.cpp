/*
 * Checks the focus timer as a state machine with the phases ready, running, paused and completed.
 * The session has no clock of its own: each call that depends on time is given the current moment,
 * so the tests can jump to any second. While running it holds a deadline and derives the remainder
 * from it; in the other phases it holds the remainder and no deadline. The last tests cover the
 * stored JSON form, including records that must be refused and deadlines that lie too far ahead.
 */
#include "core/state/FocusSession.h"

#include "core/json/StrictJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace quillbrook {
namespace {

// The common starting moment of the tests. Other times are written as offsets in seconds from it.
const Date kTen = *parseIso8601("2024-05-01T10:00:00Z");

Date at(double seconds) {
    return kTen + Seconds(seconds);
}

// Lengths outside 1 to 180 minutes move to the nearest limit instead of failing: 0 becomes 60
// seconds and 181 becomes 10800. The two ends of the 64-bit range are included because converting
// them to whole seconds before clamping would overflow.
TEST(FocusSessionTest, MinutesAreClampedToTheTimersRange) {
    struct Case {
        std::int64_t minutes;
        double duration;
    };
    const Case cases[] = {{std::numeric_limits<std::int64_t>::min(), 60},
                          {-5, 60},
                          {0, 60},
                          {1, 60},
                          {25, 1500},
                          {180, 10800},
                          {181, 10800},
                          {std::numeric_limits<std::int64_t>::max(), 10800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        const FocusSession session(c.minutes);
        EXPECT_EQ(session.phase(), FocusSession::Phase::ready);
        EXPECT_EQ(session.duration(), c.duration);
        EXPECT_EQ(session.pausedRemaining(), c.duration);
        EXPECT_EQ(session.deadline(), std::nullopt);
    }
}

TEST(FocusSessionTest, RunningSessionCountsDownOnTheWallClock) {
    FocusSession session(25);
    session.start(kTen);
    EXPECT_EQ(session.phase(), FocusSession::Phase::running);
    EXPECT_EQ(session.deadline(), at(1500));

    struct Case {
        double offset;
        const char* display;
        double remaining;
    };
    // The display rounds part seconds up, so half a second left still reads 00:01 and 00:00
    // appears only when the time is over. Past the deadline the remainder stays at 0 and does not
    // turn negative.
    const Case cases[] = {{0, "25:00", 1500},
                          {1, "24:59", 1499},
                          {1499.5, "00:01", 0.5},
                          {1500, "00:00", 0},
                          {99999, "00:00", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(session.display(at(c.offset)), c.display);
        EXPECT_EQ(session.remaining(at(c.offset)), c.remaining);
    }

    // Reading the session past its deadline in the loop above did not complete it; reconcile()
    // does that, and the deadline itself already counts as over.
    session.reconcile(at(1499));
    EXPECT_EQ(session.phase(), FocusSession::Phase::running);
    session.reconcile(at(1500));
    EXPECT_EQ(session.phase(), FocusSession::Phase::completed);
    EXPECT_EQ(session.deadline(), std::nullopt);
    EXPECT_EQ(session.pausedRemaining(), 0);
    // A completed session ignores the moment it is given, even one before its old deadline.
    EXPECT_EQ(session.display(at(0)), "00:00");
}

TEST(FocusSessionTest, PauseKeepsTheRemainderAndResumeStartsFromIt) {
    FocusSession session(25);
    session.start(kTen);
    // Leaves 90.5 seconds, which the display rounds up to 91, or 01:31. The later moment passed to
    // display() has no effect while paused.
    session.pause(at(1500 - 90.5));
    EXPECT_EQ(session.phase(), FocusSession::Phase::paused);
    EXPECT_EQ(session.pausedRemaining(), 90.5);
    EXPECT_EQ(session.deadline(), std::nullopt);
    EXPECT_EQ(session.display(at(5000)), "01:31");

    session.pause(at(6000)); // not running: nothing changes
    EXPECT_EQ(session.pausedRemaining(), 90.5);

    // Resuming sets a new deadline from the kept remainder: 3600 + 1409.5 + 90.5 gives 3600 +
    // 1500.
    session.start(at(3600 + 1409.5));
    EXPECT_EQ(session.deadline(), at(3600 + 1500));
}

// A pause that comes too late, here at second 61 of 60, does not leave a paused session with
// nothing left. It ends the session as reconcile() would.
TEST(FocusSessionTest, PauseAfterTheDeadlineCompletes) {
    FocusSession session(1);
    session.start(kTen);
    session.pause(at(61));
    EXPECT_EQ(session.phase(), FocusSession::Phase::completed);
    EXPECT_EQ(session.pausedRemaining(), 0);
}

TEST(FocusSessionTest, StartIsIdleWhileRunningAndRestartsACompletedSession) {
    FocusSession session(10);
    session.start(kTen);
    const FocusSession running = session;
    // A second start must not move the deadline. Otherwise it would shift from 600 to 630 seconds,
    // and the comparison with the copy would fail.
    session.start(at(30));
    EXPECT_EQ(session, running);

    session.reconcile(at(600));
    ASSERT_EQ(session.phase(), FocusSession::Phase::completed);
    // Completing left a remainder of 0, so a restart has to take the full duration again: 700 +
    // 600 = 1300.
    session.start(at(700));
    EXPECT_EQ(session.phase(), FocusSession::Phase::running);
    EXPECT_EQ(session.deadline(), at(1300));
}

// Without an argument reset() keeps the session's own length, here 45 minutes. With one it changes
// the length and clamps it as the constructor does, so 500 gives 180.
TEST(FocusSessionTest, ResetGivesAReadySessionAtFullLength) {
    FocusSession session(45);
    session.start(kTen);
    session.pause(at(100));
    session.reset();
    EXPECT_EQ(session, FocusSession(45));
    session.reset(500);
    EXPECT_EQ(session, FocusSession(180));
}

TEST(FocusSessionTest, DisplayDoesNotWrapMinutesIntoHours) {
    EXPECT_EQ(FocusSession(180).display(kTen), "180:00");
    FocusSession session(1);
    session.start(kTen);
    // With 59.2 seconds left, rounding up gives 60, which must carry into the minutes. Rounding
    // the seconds after splitting off the minutes would show 00:60.
    EXPECT_EQ(session.display(at(60 - 59.2)), "01:00");
}

// The deadline key is written only while the session runs. The remainder kept in a running record
// is the one it started from, not the current one.
TEST(FocusSessionTest, StoredFormRoundTrips) {
    FocusSession session(25);
    EXPECT_EQ(session.toJson(),
              nlohmann::json::parse(R"({"phase":"ready","duration":1500,"pausedRemaining":1500})"));

    session.start(dateFromReferenceSeconds(700000000));
    const nlohmann::json running = session.toJson();
    EXPECT_EQ(running,
              nlohmann::json::parse(
                  R"({"phase":"running","duration":1500,"deadline":700001500,"pausedRemaining":1500})"));
    EXPECT_EQ(FocusSession::fromJson(running), session);

    // A session stored while running completes when read back after its deadline.
    FocusSession later = FocusSession::fromJson(running);
    later.reconcile(dateFromReferenceSeconds(800000000));
    EXPECT_EQ(later.phase(), FocusSession::Phase::completed);

    session.pause(dateFromReferenceSeconds(700000100.25));
    EXPECT_EQ(FocusSession::fromJson(session.toJson()), session);
}

TEST(FocusSessionTest, StoredSessionsTheTimerCannotHoldAreRefused) {
    // Besides wrong types and missing fields, the decoder refuses states the timer cannot be in: a
    // duration outside 60 to 10800 seconds, a remainder below 0 or above the duration, a paused
    // session with a deadline, and a running one without.
    const char* refused[] = {
        R"({"phase":"sleeping","duration":1500,"pausedRemaining":1500})",
        R"({"phase":"ready","pausedRemaining":1500})",
        R"({"phase":"ready","duration":1500})",
        R"({"duration":1500,"pausedRemaining":1500})",
        R"({"phase":1,"duration":1500,"pausedRemaining":1500})",
        R"({"phase":"ready","duration":"1500","pausedRemaining":1500})",
        R"({"phase":"ready","duration":0,"pausedRemaining":0})",
        R"({"phase":"ready","duration":59.9,"pausedRemaining":59.9})",
        R"({"phase":"ready","duration":10800.5,"pausedRemaining":10800})",
        R"({"phase":"ready","duration":1e300,"pausedRemaining":1})",
        R"({"phase":"paused","duration":1500,"pausedRemaining":-1})",
        R"({"phase":"paused","duration":1500,"pausedRemaining":1500.5})",
        R"({"phase":"paused","duration":1500,"pausedRemaining":10,"deadline":700000000})",
        R"({"phase":"running","duration":1500,"pausedRemaining":1500})",
        R"({"phase":"running","duration":1500,"pausedRemaining":1500,"deadline":"soon"})",
        R"("running")",
    };
    for (const char* body : refused) {
        SCOPED_TRACE(body);
        EXPECT_THROW(FocusSession::fromJson(nlohmann::json::parse(body)), DecodingError);
    }

    // These oddities are accepted: a null deadline counts as absent, an unknown key is ignored,
    // and the duration need not be a whole number of minutes.
    const FocusSession odd = FocusSession::fromJson(nlohmann::json::parse(
        R"({"phase":"paused","duration":1530,"pausedRemaining":0,"deadline":null,"x":1})"));
    EXPECT_EQ(odd.duration(), 1530);
    // 1530 seconds are 25.5 minutes. Resetting drops the half minute and gives a plain 25-minute
    // session.
    FocusSession reset = odd;
    reset.reset();
    EXPECT_EQ(reset, FocusSession(25));
}

// The remainder is capped at the duration when it is read. The second deadline is 3600 seconds
// ahead of now, yet only 1500 are reported.
TEST(FocusSessionTest, ADeadlineBeyondTheDurationLeavesAtMostTheDuration) {
    // A damaged stored deadline, or the clock stepped back an hour during a 25-minute session.
    for (const char* deadline : {"1e300", "700003600"}) {
        SCOPED_TRACE(deadline);
        FocusSession session = FocusSession::fromJson(nlohmann::json::parse(
            std::string(R"({"phase":"running","duration":1500,"pausedRemaining":1500,"deadline":)") +
            deadline + "}"));
        const Date now = dateFromReferenceSeconds(700'000'000.0);
        EXPECT_EQ(session.remaining(now), 1500);
        EXPECT_EQ(session.display(now), "25:00");

        // Paused, it is a record the decoder takes back, so the session survives a restart.
        session.pause(now);
        // The pause must store the capped value, since the decoder refuses a remainder above the
        // duration.
        EXPECT_EQ(session.pausedRemaining(), 1500);
        EXPECT_EQ(FocusSession::fromJson(session.toJson()), session);
    }
}

} // namespace
} // namespace quillbrook
