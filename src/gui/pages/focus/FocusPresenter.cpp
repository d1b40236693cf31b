/*
 * Turns a focus session, its log and the custom length at one moment into plain values that can be
 * drawn. The present() function assembles the whole view, and the small functions beside it hold
 * the rules it applies; FocusPage also calls some of them to seed and clamp its custom length.
 * Nothing is kept between calls, and the time comes from the caller's state, so a view changes
 * only when it is computed again.
 */
#include "gui/pages/focus/FocusPresenter.h"

#include "core/text/WeekdayName.h"

#include <algorithm>

namespace quillbrook {

bool FocusPresenter::locked(FocusSession::Phase phase) {
    return phase == FocusSession::Phase::running || phase == FocusSession::Phase::paused;
}

double FocusPresenter::progress(const FocusSession& focus, Date now) {
    // Written as a negated comparison so that a NaN length returns 0 too, along with zero and
    // negative ones, before the division.
    if (!(focus.duration() > 0))
        return 0;
    // With 10 of 25 minutes left this gives 0.4; the bounds hold if the remaining time falls below
    // zero or exceeds the length.
    return std::max(std::min(focus.remaining(now) / focus.duration(), 1.0), 0.0);
}

std::int64_t FocusPresenter::currentMinutes(const FocusSession& focus) {
    // The cast drops part minutes: 1530 seconds counts as 25, which also matches the 25 minute
    // preset.
    return static_cast<std::int64_t>(focus.duration() / 60);
}

int FocusPresenter::steppedCustomMinutes(int minutes, int steps) {
    // Zero steps only clamps, which is how FocusPage uses it. Values are not snapped to multiples
    // of the step: 7 plus one step is 12, while 178 plus one step stops at 180.
    return std::clamp(minutes + steps * kCustomStep, kCustomMinimum, kCustomMaximum);
}

int FocusPresenter::initialCustomMinutes(const FocusSession& focus) {
    const std::int64_t current = currentMinutes(focus);
    const bool preset =
        std::find(kPresetMinutes.begin(), kPresetMinutes.end(), current) != kPresetMinutes.end();
    // A 60 minute session is kept, while 50 (a preset) or 200 (out of range) gives 45.
    if (preset || current < kCustomMinimum || current > kCustomMaximum)
        return kCustomInitial;
    return static_cast<int>(current);
}

double FocusPresenter::barHeight(double fraction, double full) {
    return std::max(full * fraction, kMinimumBarHeight);
}

std::string FocusPresenter::weekdayLetter(Date day, const Calendar& calendar, const std::string& locale) {
    return narrowWeekdayName(day, calendar, locale);
}

TextKey FocusPresenter::customRangeRule() {
    return TextKey("Choose a length from %lld to %lld minutes.", {kCustomMinimum, kCustomMaximum});
}

FocusPresenter::View FocusPresenter::present(const State& state) {
    using Phase = FocusSession::Phase;
    View view;
    const FocusSession& focus = state.focus;
    const Phase phase = focus.phase();
    view.phase = phase;
    view.time = phase == Phase::completed ? std::string("\u2713") : focus.display(state.now);
    // There is no default case, so a new phase needs its own branch or these four fields keep
    // their initial values.
    switch (phase) {
    case Phase::ready:
        view.status = TextKey("Ready");
        view.tone = Tone::accent;
        view.primaryTitle = TextKey("Start");
        view.primarySymbol = "play.fill";
        break;
    case Phase::running:
        view.status = TextKey("Focusing");
        view.tone = Tone::accent;
        view.primaryTitle = TextKey("Pause");
        view.primarySymbol = "pause.fill";
        break;
    case Phase::paused:
        view.status = TextKey("Paused");
        view.tone = Tone::warning;
        view.primaryTitle = TextKey("Resume");
        view.primarySymbol = "play.fill";
        break;
    case Phase::completed:
        view.status = TextKey("Done");
        view.tone = Tone::success;
        view.primaryTitle = TextKey("Start another");
        view.primarySymbol = "play.fill";
        break;
    }
    view.arc = phase == Phase::ready ? 1.0 : progress(focus, state.now);
    view.resetEnabled = phase != Phase::ready;
    view.lengthEnabled = !locked(phase);
    view.lengthFootnote = locked(phase);
    if (!state.intent.empty() && phase != Phase::ready)
        view.intentionLine = state.intent;

    const std::int64_t current = currentMinutes(focus);
    for (const int minutes : kPresetMinutes)
        view.presets.push_back({minutes, std::to_string(minutes) + "m", minutes == current});
    // Clamped again because the state may come from any caller; at 5 or 180 the matching stepper
    // direction is disabled.
    const int custom = std::clamp(state.customMinutes, kCustomMinimum, kCustomMaximum);
    view.customLabel = std::to_string(custom) + "m";
    view.canDecreaseCustom = custom > kCustomMinimum;
    view.canIncreaseCustom = custom < kCustomMaximum;
    if (state.customRefused)
        view.customRange = customRangeRule();

    view.todayMinutes = state.log.minutes(state.now, state.calendar);
    // One is its own key: other languages make the noun agree with the number.
    const std::int64_t sessions = state.log.sessions(state.now, state.calendar);
    view.sessionsToday =
        sessions == 1 ? TextKey("1 completed session") : TextKey("%lld completed sessions", {sessions});
    const auto days = state.log.dailyMinutes(kWeekDays, state.now, state.calendar);
    // Starting at 1 keeps the division below defined in a week without focus. With a peak of 40, a
    // 10 minute day gets 0.25.
    std::int64_t peak = 1;
    for (const auto& day : days)
        peak = std::max(peak, day.minutes);
    for (std::size_t i = 0; i < days.size(); ++i) {
        Bar bar;
        bar.day = days[i].day;
        bar.minutes = days[i].minutes;
        bar.number = bar.minutes == 0 ? std::string() : std::to_string(bar.minutes);
        bar.tooltip = std::to_string(bar.minutes) + " min";
        bar.letter = weekdayLetter(bar.day, state.calendar, state.locale);
        // Relies on the log returning its days oldest first, ending with the current one.
        bar.today = i + 1 == days.size();
        bar.fraction = static_cast<double>(bar.minutes) / static_cast<double>(peak);
        view.bars.push_back(std::move(bar));
    }
    view.chartLabel = TextKey("Focused minutes over the last 7 days, %lld today", {view.todayMinutes});
    return view;
}

} // namespace quillbrook
