// The focus timer: start, pause and resume, reset, the completion of a session and the storing of
// the session and its log.
#include "app/model/ModelCore.h"

#include "core/text/AppStrings.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace quillbrook {

namespace model_focus {

// The whole minutes of a session, for its log entry. Sessions decoded from storage or made by the
// timer last 1 to 180 minutes; anything else logs nothing rather than reach an integer
// conversion it cannot fit.
std::int64_t loggedMinutes(const FocusSession& session) {
    const double minutes = std::trunc(session.duration() / 60.0);
    if (!std::isfinite(minutes) || minutes < 0 ||
        minutes > static_cast<double>(FocusSession::kMaximumMinutes))
        return 0;
    return static_cast<std::int64_t>(minutes);
}

} // namespace model_focus

void ModelCore::toggleFocus() {
    const Date at = currentTime();
    FocusSession session = m_focus;
    const std::optional<Date> deadline = session.deadline();
    if (session.phase() != FocusSession::Phase::running) {
        session.start(at);
        setFocus(session);
    } else {
        // A session whose time is already up completes instead of pausing.
        session.pause(at);
        setFocus(session);
        if (session.phase() == FocusSession::Phase::completed)
            recordFocusCompletion(deadline.value_or(at));
    }
    saveFocus();
}

void ModelCore::resetFocus(std::optional<std::int64_t> minutes) {
    FocusSession session = m_focus;
    session.reset(minutes);
    setFocus(session);
    saveFocus();
}

void ModelCore::advanceFocus(Date at) {
    const FocusSession::Phase before = m_focus.phase();
    if (before != FocusSession::Phase::running)
        return;
    const std::optional<Date> deadline = m_focus.deadline();
    FocusSession session = m_focus;
    session.reconcile(at);
    if (session.phase() == before)
        return;
    setFocus(session);
    // The session ended at its deadline, also when the computer slept through it and the clock
    // sees the completion only after waking.
    recordFocusCompletion(deadline.value_or(at));
    saveFocus();
}

void ModelCore::recordFocusCompletion(Date at) {
    // Heard and seen only while the application runs; the sound player applies its own switch,
    // volume, quiet hours and gap.
    m_sounds.play(SoundCue::focus);
    flash(AppStrings::text("Focus session complete", m_settings.language()), Tone::success);
    logFocusCompletion(at);
}

void ModelCore::logFocusCompletion(Date at) {
    FocusLog log = m_focusLog;
    log.add(model_focus::loggedMinutes(m_focus), at);
    setFocusLog(log);
    writeJsonRecord("focus.log.v1", [&] { return m_focusLog.toJson().dump(); });
}

void ModelCore::saveFocus() {
    writeJsonRecord("focus", [&] { return m_focus.toJson().dump(); });
    // Also after a failed write: the notification service must see the latest phase.
    Q_EMIT focusChanged(m_focus);
}

} // namespace quillbrook
