/*
 * Runs a focus timer without a ticking counter: a running session holds its end date, and the time
 * left is the distance to the date the caller passes in. A session that is not running holds its
 * remainder in seconds instead. Starting turns the remainder into a deadline and pausing turns it
 * back. Time running out changes the phase only when reconcile or pause is next called. A deadline
 * exists exactly while the session runs, and decoding refuses stored values that break this.
 */
#include "core/state/FocusSession.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace quillbrook {
namespace focus_session_detail {

constexpr double kSecondsPerMinute = 60.0;
constexpr double kMinimumDuration = FocusSession::kMinimumMinutes * kSecondsPerMinute;
constexpr double kMaximumDuration = FocusSession::kMaximumMinutes * kSecondsPerMinute;

// Both conversions below read this table, so writing and reading a phase cannot disagree on its
// text.
constexpr std::array<std::pair<FocusSession::Phase, std::string_view>, 4> kPhaseNames{{
    {FocusSession::Phase::ready, "ready"},
    {FocusSession::Phase::running, "running"},
    {FocusSession::Phase::paused, "paused"},
    {FocusSession::Phase::completed, "completed"},
}};

} // namespace focus_session_detail

std::string_view rawValue(FocusSession::Phase phase) {
    for (const auto& [candidate, name] : focus_session_detail::kPhaseNames) {
        if (candidate == phase)
            return name;
    }
    // Reached only for a value that is not in the table.
    return "ready";
}

std::optional<FocusSession::Phase> focusPhaseFromRawValue(std::string_view text) {
    for (const auto& [phase, name] : focus_session_detail::kPhaseNames) {
        if (name == text)
            return phase;
    }
    return std::nullopt;
}

FocusSession::FocusSession(std::int64_t minutes) {
    // Clamping comes before the multiplication, so 0 gives 60 seconds and 500 gives 10,800.
    const std::int64_t clamped = std::clamp(minutes, kMinimumMinutes, kMaximumMinutes);
    m_duration = static_cast<double>(clamped) * focus_session_detail::kSecondsPerMinute;
    m_pausedRemaining = m_duration;
}

FocusSession::FocusSession(Phase phase, double duration, std::optional<Date> deadline, double pausedRemaining)
    : m_phase(phase), m_duration(duration), m_deadline(deadline), m_pausedRemaining(pausedRemaining) {}

double FocusSession::remaining(Date at) const {
    // A decoded completed session may carry a remainder above 0; it still has nothing left.
    if (m_phase == Phase::completed)
        return 0;
    // A stored deadline can lie further ahead than the session lasts (a damaged setting, or the
    // clock stepped back during the session): no more than the duration is ever left, so a
    // paused session always keeps a remainder its stored form can hold.
    if (m_phase == Phase::running && m_deadline)
        return std::clamp((*m_deadline - at).count(), 0.0, m_duration);
    return m_pausedRemaining;
}

void FocusSession::start(Date at) {
    if (m_phase == Phase::running)
        return;
    // Completing set the remainder to 0, so without this refill a restarted session would be over
    // at once.
    if (m_phase == Phase::completed)
        m_pausedRemaining = m_duration;
    // With 600 seconds left, the end lies 600 seconds after `at`. The stored remainder stays as it
    // is while running, because remaining then reads the deadline.
    m_deadline = at + Seconds(m_pausedRemaining);
    m_phase = Phase::running;
}

void FocusSession::pause(Date at) {
    if (m_phase != Phase::running)
        return;
    // A session whose time has run out must become completed, not paused with 0 left, so the phase
    // is tested again after this call.
    reconcile(at);
    if (m_phase != Phase::running)
        return;
    // Read before the deadline is cleared and the phase changes, since remaining works from both.
    m_pausedRemaining = remaining(at);
    m_deadline.reset();
    m_phase = Phase::paused;
}

void FocusSession::reconcile(Date at) {
    if (m_phase != Phase::running || remaining(at) > 0)
        return;
    m_deadline.reset();
    m_pausedRemaining = 0;
    m_phase = Phase::completed;
}

void FocusSession::reset(std::optional<std::int64_t> minutes) {
    // A decoded duration need not be whole minutes: 1,530 seconds are 25.5 minutes, cut to 25, so
    // the new session lasts 1,500 seconds.
    const double currentMinutes =
        std::clamp(std::trunc(m_duration / focus_session_detail::kSecondsPerMinute),
                   static_cast<double>(kMinimumMinutes), static_cast<double>(kMaximumMinutes));
    *this = FocusSession(minutes.value_or(static_cast<std::int64_t>(currentMinutes)));
}

std::string FocusSession::display(Date at) const {
    // Rounding up keeps the last part of a second visible: 0.2 seconds left shows "00:01", and
    // "00:00" appears only when nothing is left.
    const double left = std::clamp(std::ceil(remaining(at)), 0.0, focus_session_detail::kMaximumDuration);
    const auto seconds = static_cast<long long>(left);
    std::array<char, 48> buffer{};
    // Hours are not split off, so 10,800 seconds give 180 minutes; the width of 2 is a minimum and
    // does not cut the third digit.
    std::snprintf(buffer.data(), buffer.size(), "%02lld:%02lld", seconds / 60, seconds % 60);
    return buffer.data();
}

nlohmann::json FocusSession::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    object["phase"] = rawValue(m_phase);
    object["duration"] = m_duration;
    if (m_deadline)
        object["deadline"] = referenceSeconds(*m_deadline);
    object["pausedRemaining"] = m_pausedRemaining;
    return object;
}

FocusSession FocusSession::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "focus session");
    const std::string phaseText = json::requireString(value, "phase");
    const std::optional<Phase> phase = focusPhaseFromRawValue(phaseText);
    if (!phase)
        throw DecodingError("phase: unknown phase \"" + phaseText + "\"");
    const double duration = json::requireNumber(value, "duration");
    const double pausedRemaining = json::requireNumber(value, "pausedRemaining");
    const std::optional<double> deadline = json::optionalNumber(value, "deadline");

    // Values the timer itself never makes would show nonsense or never finish.
    if (!std::isfinite(duration) || duration < focus_session_detail::kMinimumDuration ||
        duration > focus_session_detail::kMaximumDuration)
        throw DecodingError("duration: outside the timer's range");
    // The upper bound means something only because the duration was checked first.
    if (!std::isfinite(pausedRemaining) || pausedRemaining < 0 || pausedRemaining > duration)
        throw DecodingError("pausedRemaining: outside 0 to the duration");
    // The comparison refuses both mismatches. A running session without a deadline would fall back
    // to its fixed remainder and never count down.
    if (deadline.has_value() != (*phase == Phase::running))
        throw DecodingError("deadline: present only while running");
    if (deadline && !std::isfinite(*deadline))
        throw DecodingError("deadline: not a date");
    return FocusSession(*phase, duration,
                        deadline ? std::optional<Date>(dateFromReferenceSeconds(*deadline)) : std::nullopt,
                        pausedRemaining);
}

} // namespace quillbrook
