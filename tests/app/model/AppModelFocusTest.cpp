/*
 * Checks the focus timer of the model from the outside: toggling, completion by the clock, sleep,
 * reset and restoring at startup. Time comes from the harness, where `scheduler.advance` moves the
 * clock and runs ticks, while `clockShift` moves the wall clock alone. The tests then compare the
 * session in memory with its stored JSON, the log, the sound cues, the alert and the sessions
 * recorded from `focusChanged`. The fixture changes settings on a built model; the startup tests
 * write storage before `build()`, since a restored session has to be there when the model starts.
 */
#include "support/ModelHarness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace {

using test::ModelHarness;
using Phase = FocusSession::Phase;

const std::vector<std::optional<SoundCue>> kFocusCue{SoundCue::focus};

// The model with sound on and no quiet hours, and a listener of `focusChanged` that records every
// session it is given.
class AppModelFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.defaults->setString("language", "en");
        harness.build();
        model().settings().setSoundEnabled(true);
        NotificationPreferences loud;
        loud.quietHours = false;
        model().settings().setNotificationPreferences(loud);
        QObject::connect(&model(), &ModelCore::focusChanged, &listener,
                         [this](const FocusSession& session) { changes.push_back(session); });
    }

    ModelCore& model() { return harness.model->core(); }
    Date wallClock() const { return harness.scheduler.now() + Seconds(harness.clockShift); }
    FocusSession storedFocus() const { return FocusSession::fromJson(json("focus")); }
    FocusLog storedLog() const { return FocusLog::fromJson(json("focus.log.v1")); }
    nlohmann::json json(const char* key) const {
        // Dereferences the stored text without asking whether there is one, so the model must have
        // saved the key first.
        return nlohmann::json::parse(*harness.defaults->jsonText(key));
    }

    ModelHarness harness;
    std::vector<FocusSession> changes;
    // Goes first, taking its connection with it, before the sessions it records.
    QObject listener;
};

TEST_F(AppModelFocusTest, ToggleStartsPausesResumesAndSavesEachTime) {
    const Date start = wallClock();
    model().toggleFocus();
    EXPECT_EQ(model().focus().phase(), Phase::running);
    EXPECT_EQ(model().focus().deadline(), start + Seconds(1500));

    harness.scheduler.advance(100);
    model().toggleFocus();
    EXPECT_EQ(model().focus().phase(), Phase::paused);
    EXPECT_EQ(model().focus().pausedRemaining(), 1400);
    EXPECT_EQ(storedFocus(), model().focus());

    // The 500 paused seconds cost nothing: the new deadline is the kept 1400 seconds from now, not
    // from the pause.
    harness.scheduler.advance(500);
    model().toggleFocus();
    EXPECT_EQ(model().focus().deadline(), wallClock() + Seconds(1400));
    EXPECT_EQ(storedFocus(), model().focus());

    // One signal for each of the three toggles and none for the 600 seconds of ticks between them.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].phase(), Phase::running);
    EXPECT_EQ(changes[1].phase(), Phase::paused);
    EXPECT_EQ(changes.back(), model().focus());
    EXPECT_TRUE(model().focusLog().records().empty());
    EXPECT_TRUE(harness.audio->cues.empty());
}

TEST_F(AppModelFocusTest, TheClockCompletesASessionOnceWithCueAlertAndLogEntry) {
    model().toggleFocus();
    const Date deadline = *model().focus().deadline();
    // 1499 of 1500 seconds leave one, which the label shows as 00:01; completing here would be a
    // second early.
    harness.scheduler.advance(1499);
    EXPECT_EQ(model().focus().phase(), Phase::running);
    EXPECT_EQ(model().compactLabel(), "00:01");

    harness.scheduler.advance(1);
    EXPECT_EQ(model().focus().phase(), Phase::completed);
    ASSERT_EQ(model().focusLog().records().size(), 1u);
    EXPECT_EQ(model().focusLog().records()[0].minutes, 25);
    EXPECT_EQ(model().focusLog().records()[0].finishedAt, deadline);
    EXPECT_EQ(harness.audio->cues, kFocusCue);
    ASSERT_TRUE(model().alert());
    EXPECT_EQ(model().alert()->text, "Focus session complete");
    EXPECT_EQ(model().alert()->tone, Tone::success);
    EXPECT_EQ(storedFocus(), model().focus());
    EXPECT_EQ(storedLog(), model().focusLog());
    EXPECT_EQ(changes.back().phase(), Phase::completed);
    EXPECT_EQ(model().statusLabel(), "Done");

    // Later ticks and a project switch find nothing more to record.
    const std::size_t seen = changes.size();
    harness.scheduler.advance(120);
    EXPECT_EQ(model().focusLog().records().size(), 1u);
    EXPECT_EQ(harness.audio->cues.size(), 1u);
    EXPECT_EQ(changes.size(), seen);
}

TEST_F(AppModelFocusTest, ASessionThatEndedDuringSleepIsLoggedAtItsDeadline) {
    model().settings().setLanguage("es");
    model().toggleFocus();
    const Date deadline = *model().focus().deadline();
    harness.scheduler.advance(10);
    // The computer sleeps for an hour: the wall clock jumps, no tick runs meanwhile.
    harness.clockShift = 3600;
    // Wall time is now 10 + 3600 + 1 = 3611 seconds after the start, 2111 past the deadline. The
    // entry must still carry the deadline, not the moment the tick noticed.
    harness.scheduler.advance(1);

    EXPECT_EQ(model().focus().phase(), Phase::completed);
    ASSERT_EQ(model().focusLog().records().size(), 1u);
    EXPECT_EQ(model().focusLog().records()[0].finishedAt, deadline);
    EXPECT_EQ(harness.audio->cues, kFocusCue);
    ASSERT_TRUE(model().alert());
    EXPECT_EQ(model().alert()->text, "Sesión de concentración completada");
}

TEST_F(AppModelFocusTest, PausingAfterTheDeadlineCompletesInsteadAndReplacesTheShownAlert) {
    model().toggleFocus();
    const Date deadline = *model().focus().deadline();
    // The deadline passed 2 s ago and the clock has not fired since.
    harness.clockShift = 1502;
    // A neutral alert is already showing, so the text and tone checked below can only come from
    // the completion replacing it.
    model().flash("Vercel · shop · deployment in progress", Tone::neutral);

    model().toggleFocus();
    EXPECT_EQ(model().focus().phase(), Phase::completed);
    ASSERT_EQ(model().focusLog().records().size(), 1u);
    EXPECT_EQ(model().focusLog().records()[0].finishedAt, deadline);
    EXPECT_EQ(model().alert()->text, "Focus session complete");
    EXPECT_EQ(model().alert()->tone, Tone::success);
    EXPECT_EQ(harness.audio->cues, kFocusCue);
    EXPECT_EQ(storedFocus(), model().focus());
    EXPECT_EQ(changes.back().phase(), Phase::completed);

    // The clock that fires next records nothing more.
    harness.scheduler.advance(2);
    EXPECT_EQ(model().focusLog().records().size(), 1u);

    // Toggled again, the completed session starts over at full length.
    model().toggleFocus();
    EXPECT_EQ(model().focus().phase(), Phase::running);
    // The scheduler stands at 2 seconds and the shift is still 1502, so this deadline is 3004
    // seconds after the first start.
    EXPECT_EQ(model().focus().deadline(), wallClock() + Seconds(1500));
}

TEST_F(AppModelFocusTest, ResetMakesAReadySessionAndSavesItWithoutAListener) {
    // The null method drops whatever connects this signal to the listener, so the save checked
    // below cannot depend on anyone receiving it.
    QObject::disconnect(&model(), &ModelCore::focusChanged, &listener, nullptr);
    model().toggleFocus();
    model().resetFocus(40);
    EXPECT_EQ(model().focus(), FocusSession(40));
    EXPECT_EQ(storedFocus(), FocusSession(40));
    // Without an argument the reset keeps the length of the current session: 40 minutes, not the
    // default 25.
    model().resetFocus();
    EXPECT_EQ(storedFocus(), FocusSession(40));
}

TEST(AppModelFocusStartupTest, AStoredSessionTheTimerCannotHoldGivesTheDefaultSession) {
    // Durations no session may have: far too large, negative, just above the largest signed 64-bit
    // integer, a second over three hours, and 1e400, which overflows a double so that the JSON
    // parser itself rejects the text.
    const char* stored[] = {
        R"({"phase":"running","duration":1e300,"deadline":0,"pausedRemaining":0})",
        R"({"phase":"running","duration":-1500,"deadline":0,"pausedRemaining":0})",
        R"({"phase":"completed","duration":9.3e18,"pausedRemaining":0})",
        R"({"phase":"paused","duration":10801,"pausedRemaining":60})",
        R"({"phase":"running","duration":1e400,"deadline":0,"pausedRemaining":0})",
    };
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        ModelHarness harness;
        harness.defaults->setJsonText("focus", text);
        ModelCore& model = harness.build();
        EXPECT_EQ(model.focus(), FocusSession(25));
        EXPECT_TRUE(model.focusLog().records().empty());
        model.toggleFocus();
        harness.scheduler.advance(1500);
        ASSERT_EQ(model.focusLog().records().size(), 1u);
        EXPECT_EQ(model.focusLog().records()[0].minutes, 25);
    }
}

TEST(AppModelFocusStartupTest, ASessionThatEndedWhileClosedIsLoggedSilently) {
    ModelHarness harness;
    harness.defaults->setBool("soundEnabled", true);
    // Sound is on and quiet hours are off in storage, so the silence checked below is not owed to
    // a setting.
    NotificationPreferences loud;
    loud.quietHours = false;
    harness.defaults->setJsonText("notifications.preferences.v1", loud.toJson().dump());
    FocusSession running(25);
    // Started 3600 seconds ago with 1500 to run, so it ended 2100 seconds before the model is
    // built.
    running.start(harness.scheduler.now() - Seconds(3600));
    harness.defaults->setJsonText("focus", running.toJson().dump());
    int changes = 0;
    ModelCore& model = harness.build();
    QObject listener;
    QObject::connect(&model, &ModelCore::focusChanged, &listener, [&](const FocusSession&) { ++changes; });

    EXPECT_EQ(model.focus().phase(), Phase::completed);
    ASSERT_EQ(model.focusLog().records().size(), 1u);
    EXPECT_EQ(model.focusLog().records()[0].finishedAt, *running.deadline());
    EXPECT_EQ(model.alert(), std::nullopt);
    EXPECT_TRUE(harness.audio->cues.empty());
    // Ticks after startup find the session already completed, so they neither log it again nor
    // signal. The listener was connected after `build()`, so it counts only what comes later.
    harness.scheduler.advance(60);
    EXPECT_EQ(model.focusLog().records().size(), 1u);
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace quillbrook
