/*
 * Checks how the focus page's state becomes what the page shows, with no widgets involved. Each
 * test builds a state from a session, a fixed time and a UTC calendar, passes it to the presenter
 * and compares the resulting view. Sessions are driven with explicit times, so countdowns, arcs
 * and week bars come out the same on each run. The later tests add the preset and custom lengths,
 * the log of finished sessions and the letters under the bars.
 */
#include "gui/pages/focus/FocusPresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// Wednesday 2026-09-16 12:00 UTC.
const Date kFocusNoon = dateFromUnixSeconds(1789560000);

// The calendar is pinned to UTC so that "today" and the weekday letters do not depend on the zone
// of the machine running the test.
FocusPresenter::State focusStateAt(Date now, FocusSession focus = FocusSession(25)) {
    FocusPresenter::State state;
    state.focus = focus;
    state.now = now;
    state.calendar = Calendar::utc();
    return state;
}

// Collects every selected chip rather than the first one, so a comparison with a single label also
// fails when two chips are selected or none is.
std::vector<std::string> selectedPresetLabels(const FocusPresenter::View& view) {
    std::vector<std::string> out;
    for (const auto& preset : view.presets) {
        if (preset.selected)
            out.push_back(preset.label);
    }
    return out;
}

// The length can be changed only when no session is under way (ready or completed), and the
// footnote shows exactly when it cannot. Reset is the other way round for a fresh session: it has
// nothing to undo there, but it is enabled after completion.
TEST(FocusPresenterTest, EachPhaseShowsItsWordsColoursAndControls) {
    FocusSession running(25);
    running.start(kFocusNoon);
    FocusSession paused = running;
    paused.pause(kFocusNoon + Seconds(60));
    FocusSession completed(25);
    // Started a full 25 minutes before noon, so reconciling at noon finds no time left and moves
    // the session to completed.
    completed.start(kFocusNoon - Seconds(25 * 60));
    completed.reconcile(kFocusNoon);
    const struct {
        FocusSession focus;
        FocusSession::Phase phase;
        const char* time;
        const char* status;
        Tone tone;
        const char* primary;
        const char* symbol;
        bool resetEnabled;
        bool lengthEnabled;
        bool footnote;
        bool intention;
    } cases[] = {
        {FocusSession(25), FocusSession::Phase::ready, "25:00", "Ready", Tone::accent, "Start", "play.fill",
         false, true, false, false},
        {running, FocusSession::Phase::running, "24:30", "Focusing", Tone::accent, "Pause", "pause.fill",
         true, false, true, true},
        {paused, FocusSession::Phase::paused, "24:00", "Paused", Tone::warning, "Resume", "play.fill", true,
         false, true, true},
        {completed, FocusSession::Phase::completed, "\u2713", "Done", Tone::success, "Start another",
         "play.fill", true, true, false, true},
    };
    for (const auto& c : cases) {
        // The clock stands 30 seconds after noon for all the cases: the running session has 1500 -
        // 30 = 1470 seconds left, "24:30", while the paused one keeps the 1440 seconds it had when
        // paused, "24:00".
        auto state = focusStateAt(kFocusNoon + Seconds(30), c.focus);
        // The intention is set in every case, so its absence from the ready view comes from the
        // phase and not from an empty text.
        state.intent = "Ship the release notes";
        const auto view = FocusPresenter::present(state);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(view.phase, c.phase);
        EXPECT_EQ(view.time, c.time);
        EXPECT_EQ(view.status.key, c.status);
        EXPECT_EQ(view.tone, c.tone);
        EXPECT_EQ(view.primaryTitle.key, c.primary);
        EXPECT_EQ(view.primarySymbol, c.symbol);
        EXPECT_EQ(view.resetEnabled, c.resetEnabled);
        EXPECT_EQ(view.lengthEnabled, c.lengthEnabled);
        EXPECT_EQ(view.lengthFootnote, c.footnote);
        EXPECT_EQ(view.intentionLine.has_value(), c.intention);
        EXPECT_EQ(selectedPresetLabels(view), std::vector<std::string>{"25m"})
            << "the length's chip, whatever the phase";
    }
}

// The arc is the share of time left. With 10 minutes, or 600 seconds, 150 seconds gone leave 450 /
// 600 = 0.75.
TEST(FocusPresenterTest, TheArcIsFullWhenReadyAndEmptyWhenDone) {
    FocusSession running(10);
    running.start(kFocusNoon);
    EXPECT_DOUBLE_EQ(FocusPresenter::present(focusStateAt(kFocusNoon + Seconds(150), running)).arc, 0.75);
    // 300 seconds past the end and not reconciled: the session is still a started one, and the arc
    // must stop at 0 instead of turning negative.
    EXPECT_DOUBLE_EQ(FocusPresenter::present(focusStateAt(kFocusNoon + Seconds(900), running)).arc, 0.0);
    EXPECT_DOUBLE_EQ(FocusPresenter::present(focusStateAt(kFocusNoon, FocusSession(10))).arc, 1.0);
    FocusSession paused = running;
    // Paused halfway, 300 of 600 seconds in, which gives both the 0.5 and the "05:00" below.
    paused.pause(kFocusNoon + Seconds(300));
    // A paused session stands still whatever the clock says.
    EXPECT_DOUBLE_EQ(FocusPresenter::present(focusStateAt(kFocusNoon + Seconds(3000), paused)).arc, 0.5);
    EXPECT_EQ(FocusPresenter::present(focusStateAt(kFocusNoon + Seconds(3000), paused)).time, "05:00");
}

TEST(FocusPresenterTest, TimeRoundsUpAndMinutesAreNotCapped) {
    FocusSession running(2);
    running.start(kFocusNoon);
    // 120 - 60.8 leaves 59.2 seconds, shown as a full 60. Rounding down would give "00:59".
    EXPECT_EQ(FocusPresenter::present(focusStateAt(kFocusNoon + Seconds(60.8), running)).time, "01:00");
    // Minutes run past 59 without turning into hours.
    EXPECT_EQ(FocusPresenter::present(focusStateAt(kFocusNoon, FocusSession(90))).time, "90:00");
    EXPECT_EQ(FocusPresenter::present(focusStateAt(kFocusNoon, FocusSession(180))).time, "180:00");
}

TEST(FocusPresenterTest, PresetsAndTheStepper) {
    // 45 minutes is a valid length but not one of the presets, so no chip is selected.
    EXPECT_TRUE(
        selectedPresetLabels(FocusPresenter::present(focusStateAt(kFocusNoon, FocusSession(45)))).empty());
    EXPECT_EQ(selectedPresetLabels(FocusPresenter::present(focusStateAt(kFocusNoon, FocusSession(90)))),
              std::vector<std::string>{"90m"});
    // A step is 5 minutes and the result is held between 5 and 180: 175 + 3 × 5 = 190 becomes 180,
    // and 10 - 4 × 5 = -10 becomes 5.
    const struct {
        int minutes;
        int steps;
        int expected;
    } steps[] = {{45, 1, 50}, {45, -1, 40}, {5, -1, 5}, {180, 1, 180}, {175, 3, 180}, {10, -4, 5}};
    for (const auto& c : steps)
        EXPECT_EQ(FocusPresenter::steppedCustomMinutes(c.minutes, c.steps), c.expected) << c.minutes;
    auto state = focusStateAt(kFocusNoon);
    // At the lower limit only the decrease is disabled.
    state.customMinutes = 5;
    auto view = FocusPresenter::present(state);
    EXPECT_EQ(view.customLabel, "5m");
    EXPECT_FALSE(view.canDecreaseCustom);
    EXPECT_TRUE(view.canIncreaseCustom);
    EXPECT_EQ(FocusPresenter::State().customMinutes, 45);
    // The range message is absent until a length has been refused. This view was made before the
    // flag is set below, so the state has to be presented again to get the message.
    EXPECT_FALSE(view.customRange);
    state.customRefused = true;
    ASSERT_TRUE(FocusPresenter::present(state).customRange);
    EXPECT_EQ(*FocusPresenter::present(state).customRange,
              TextKey("Choose a length from %lld to %lld minutes.", {5, 180}));
}

// A page made anew (after a trip to the settings, a language switch) shows the length in use
// when it is a custom one, so a 5-minute session is not shown beside "45m".
TEST(FocusPresenterTest, TheStepperStartsAtACustomLengthInUse) {
    // Only a length of at least 5 minutes that is not a preset is taken over. The presets 25 and
    // 90 fall back to the default of 45, and so do 1 and 4, which the stepper could not hold.
    const struct {
        int sessionMinutes;
        int expected;
    } cases[] = {{5, 5}, {35, 35}, {180, 180}, {25, 45}, {90, 45}, {45, 45}, {1, 45}, {4, 45}};
    for (const auto& c : cases)
        EXPECT_EQ(FocusPresenter::initialCustomMinutes(FocusSession(c.sessionMinutes)), c.expected)
            << c.sessionMinutes;
}

TEST(FocusPresenterTest, TodayAndTheWeekBars) {
    auto state = focusStateAt(kFocusNoon);
    state.log.add(50, kFocusNoon - Seconds(3600));      // today
    state.log.add(25, kFocusNoon - Seconds(2 * 86400)); // Monday
    state.log.add(1, kFocusNoon - Seconds(4 * 86400));  // Saturday
    // Nine days back is a Monday too, so counting it by weekday alone would wrongly raise Monday's
    // bar from 25 to 55.
    state.log.add(30, kFocusNoon - Seconds(9 * 86400)); // outside the week
    const auto view = FocusPresenter::present(state);
    EXPECT_EQ(view.todayMinutes, 50);
    EXPECT_EQ(view.sessionsToday, TextKey("1 completed session"));
    // The view above was made before this session was added, so the checks on it below still
    // expect 50 minutes today.
    state.log.add(10, kFocusNoon - Seconds(600));
    EXPECT_EQ(FocusPresenter::present(state).sessionsToday, TextKey("%lld completed sessions", {2}));
    EXPECT_EQ(view.chartLabel, TextKey("Focused minutes over the last 7 days, %lld today", {50}));
    ASSERT_EQ(view.bars.size(), 7u);
    std::string letters;
    for (const auto& bar : view.bars)
        letters += bar.letter;
    // The bars run from the oldest day to today: Thursday to Wednesday. Index 6 is therefore
    // today, 4 is Monday, 2 is Saturday and 0 is Thursday.
    EXPECT_EQ(letters, "TFSSMTW");
    EXPECT_TRUE(view.bars.back().today);
    EXPECT_FALSE(view.bars.front().today);
    EXPECT_EQ(view.bars[6].number, "50");
    EXPECT_EQ(view.bars[4].number, "25");
    // A day without minutes has no number over its bar, but its tooltip still says "0 min".
    EXPECT_EQ(view.bars[0].number, "");
    EXPECT_EQ(view.bars[0].tooltip, "0 min");
    EXPECT_EQ(view.bars[4].tooltip, "25 min");
    // 36 points high at the regular size: 50 → 36, 25 → 18, 1 → 3 (not 0.72), none → 3.
    EXPECT_DOUBLE_EQ(FocusPresenter::barHeight(view.bars[6].fraction, 36), 36);
    // Fractions are relative to the week's highest day: 25 / 50 × 36 = 18.
    EXPECT_DOUBLE_EQ(FocusPresenter::barHeight(view.bars[4].fraction, 36), 18);
    EXPECT_DOUBLE_EQ(FocusPresenter::barHeight(view.bars[2].fraction, 36), 3);
    EXPECT_DOUBLE_EQ(FocusPresenter::barHeight(view.bars[0].fraction, 36), 3);
}

TEST(FocusPresenterTest, AnEmptyWeekAndSpanishLetters) {
    auto state = focusStateAt(kFocusNoon);
    state.locale = "es";
    const auto view = FocusPresenter::present(state);
    EXPECT_EQ(view.todayMinutes, 0);
    std::string letters;
    for (const auto& bar : view.bars) {
        letters += bar.letter;
        EXPECT_EQ(bar.number, "");
        // With nothing logged the highest day is 0, and the fraction must still be a plain 0.
        EXPECT_DOUBLE_EQ(bar.fraction, 0);
    }
    // Thursday to Wednesday again, in Spanish: X stands for miércoles, which keeps it apart from
    // the M of martes.
    EXPECT_EQ(letters, "JVSDLMX");
}

} // namespace
} // namespace quillbrook
