#pragma once

#include "app/design/Tone.h"
#include "core/base/Calendar.h"
#include "core/base/Date.h"
#include "core/state/FocusLog.h"
#include "core/state/FocusSession.h"
#include "core/text/TextKey.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// What the focus page shows for the session, the intention, today and the week: plain values
// computed from the model's state at one moment. No widgets, no model.
class FocusPresenter {
public:
    static constexpr std::array<int, 4> kPresetMinutes{15, 25, 50, 90};
    static constexpr int kCustomMinimum = 5;
    static constexpr int kCustomMaximum = 180;
    static constexpr int kCustomStep = 5;
    // The stepper's value when the page is made, unless the session has a custom length.
    static constexpr int kCustomInitial = 45;
    static constexpr int kWeekDays = 7;
    // The lowest bar, so a day with a minute still shows one.
    static constexpr double kMinimumBarHeight = 3;

    struct State {
        FocusSession focus{25};
        FocusLog log;
        Date now{};
        Calendar calendar = Calendar::utc();
        std::string intent;
        // ICU locale identifier of the language setting ("en", "es"), for the weekday letters.
        std::string locale = "en";
        int customMinutes = kCustomInitial;
        // A length typed outside the stepper's range was corrected.
        bool customRefused = false;
    };

    struct Preset {
        int minutes = 0;
        std::string label; // "25m"
        bool selected = false;
        friend bool operator==(const Preset&, const Preset&) = default;
    };

    struct Bar {
        Date day{};
        std::int64_t minutes = 0;
        std::string number;  // empty for a day without focus
        std::string tooltip; // "25 min", also "0 min"
        std::string letter;  // the narrow weekday name, upper case
        bool today = false;
        double fraction = 0; // minutes over the week's peak (at least 1 minute)
        friend bool operator==(const Bar&, const Bar&) = default;
    };

    struct View {
        FocusSession::Phase phase = FocusSession::Phase::ready;
        // The remaining time ("25:00"), or a check mark once completed.
        std::string time;
        TextKey status;
        // The arc's and the status word's colour.
        Tone tone = Tone::accent;
        // How much of the ring the arc covers: 1 when ready, the remaining share otherwise.
        double arc = 1;
        TextKey primaryTitle;
        std::string primarySymbol;
        bool resetEnabled = false;
        // Presets, stepper and "Use"; dimmed while a session runs or pauses.
        bool lengthEnabled = true;
        bool lengthFootnote = false;
        std::optional<std::string> intentionLine;
        std::vector<Preset> presets;
        std::string customLabel; // "45m"
        bool canDecreaseCustom = true;
        bool canIncreaseCustom = true;
        // The stepper's range, said after a length outside it was typed.
        std::optional<TextKey> customRange;
        std::int64_t todayMinutes = 0;
        TextKey sessionsToday;
        std::vector<Bar> bars;
        TextKey chartLabel;
    };

    static View present(const State& state);
    // The rule a typed custom length outside the range is refused by.
    static TextKey customRangeRule();

    // True while the session runs or pauses: its length cannot change then.
    static bool locked(FocusSession::Phase phase);
    // The remaining share of the session at `now`, within 0…1.
    static double progress(const FocusSession& focus, Date now);
    // The session's length in whole minutes.
    static std::int64_t currentMinutes(const FocusSession& focus);
    // The stepper moved by `steps` steps of 5 minutes, held within 5…180.
    static int steppedCustomMinutes(int minutes, int steps);
    // The stepper's value when the page is made: the session's length when it is a custom one
    // (within the stepper's range and no preset's), so the page shows the length in use;
    // otherwise kCustomInitial.
    static int initialCustomMinutes(const FocusSession& focus);
    // A bar's height for the chart's full height: never below kMinimumBarHeight.
    static double barHeight(double fraction, double full);
    // The narrow weekday name of the day in the locale, upper case ("M", "X").
    static std::string weekdayLetter(Date day, const Calendar& calendar, const std::string& locale);
};

} // namespace quillbrook
