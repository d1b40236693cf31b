#pragma once

#include "core/base/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// One focus work session of 1 to 180 minutes on the wall clock: a running session holds the date
// it ends, so time passes while nothing looks at it, and the next reconcile completes it.
class FocusSession {
public:
    enum class Phase { ready, running, paused, completed };

    static constexpr std::int64_t kMinimumMinutes = 1;
    static constexpr std::int64_t kMaximumMinutes = 180;

    // A ready session of the minutes, clamped to 1…180.
    explicit FocusSession(std::int64_t minutes);

    Phase phase() const { return m_phase; }
    // The full length in seconds.
    double duration() const { return m_duration; }
    // When the running session ends; present only while running.
    std::optional<Date> deadline() const { return m_deadline; }
    // The time left while not running: the full duration when ready, 0 when completed.
    double pausedRemaining() const { return m_pausedRemaining; }

    // Seconds left at `at`, never below 0.
    double remaining(Date at) const;

    // Starts from ready, resumes from paused, starts over at full length from completed; no change
    // while running.
    void start(Date at);
    // Keeps the remainder of a running session; a session whose time ran out completes instead.
    void pause(Date at);
    // Completes a running session whose time has run out.
    void reconcile(Date at);
    // A ready session at full length of the minutes, or of the current duration without them.
    void reset(std::optional<std::int64_t> minutes = std::nullopt);

    // The time left rounded up to whole seconds as minutes and seconds, "25:00", "180:00", "00:00".
    std::string display(Date at) const;

    // {"phase": "running", "duration": 1500, "deadline": …, "pausedRemaining": 1500}; dates as
    // seconds since 2001-01-01, the deadline left out when absent.
    nlohmann::json toJson() const;
    // Throws DecodingError for a missing key, a wrong type or an unknown phase, and for a session
    // the timer cannot hold: a duration outside 60…10,800 seconds, a remainder outside 0…duration,
    // or a deadline on a session that is not running (or none on one that is).
    static FocusSession fromJson(const nlohmann::json& value);

    friend bool operator==(const FocusSession&, const FocusSession&) = default;

private:
    FocusSession(Phase phase, double duration, std::optional<Date> deadline, double pausedRemaining);

    Phase m_phase = Phase::ready;
    double m_duration = 0;
    std::optional<Date> m_deadline;
    double m_pausedRemaining = 0;
};

// "ready", "running", "paused", "completed".
std::string_view rawValue(FocusSession::Phase phase);
std::optional<FocusSession::Phase> focusPhaseFromRawValue(std::string_view text);

} // namespace quillbrook
