/*
 * Runs two independent timers on one scheduler: `announce` fills a queue that `drainStep` empties
 * by rescheduling itself, and `react` sets a mood that one later task replaces. Each keeps its
 * pending task's handle, cleared when that task runs. A wave's end emits nothing; `pose` finds it
 * by comparing times.
 */
#include "app/mascot/MascotController.h"

namespace quillbrook {

MascotController::MascotController(Scheduler& scheduler, WallClock now, QObject* parent)
    : QObject(parent), m_scheduler(scheduler), m_now(std::move(now)) {}

MascotController::~MascotController() {
    // Both tasks capture `this`, so neither may outlive the object.
    if (m_moodTask)
        m_scheduler.cancel(*m_moodTask);
    if (m_drainTask)
        m_scheduler.cancel(*m_drainTask);
}

void MascotController::announce(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!line.empty())
            m_queue.push_back(line);
    }
    while (m_queue.size() > kQueueLimit)
        m_queue.pop_front();
    // A running chain takes the new lines at its next step; a second would overlap its slots.
    if (m_announcing)
        return;
    m_announcing = true;
    m_drainTask = m_scheduler.schedule(0, [this] { drainStep(); });
}

void MascotController::drainStep() {
    m_drainTask.reset();
    // Reached one slot after the last line, so `announcing` covers that line's 6.4 seconds.
    if (m_queue.empty()) {
        m_announcing = false;
        return;
    }
    m_queue.pop_front();
    m_waveUntil = m_now() + Seconds(kWaveSeconds);
    Q_EMIT changed();
    m_drainTask = m_scheduler.schedule(kSlotSeconds + kGapSeconds, [this] { drainStep(); });
}

void MascotController::react(Headline::Tone tone, MascotMood standing) {
    // Otherwise the earlier reaction's end would cut this one short.
    if (m_moodTask)
        m_scheduler.cancel(*m_moodTask);
    switch (tone) {
    case Headline::Tone::failure:
        setMood(MascotMood::sad);
        break;
    case Headline::Tone::success:
        setMood(MascotMood::excited);
        break;
    case Headline::Tone::progress:
        setMood(MascotMood::anxious);
        break;
    }
    m_moodTask = m_scheduler.schedule(kReactionSeconds, [this, standing] {
        // Cleared first, so listeners to `changed` already see `reactionPending` false.
        m_moodTask.reset();
        setMood(standing);
    });
}

MascotPose MascotController::pose(Date at) const {
    return {m_restingX, at < m_waveUntil};
}

void MascotController::setMood(MascotMood mood) {
    m_mood = mood;
    Q_EMIT changed();
}

void MascotController::setLook(std::optional<QPointF> look) {
    m_look = look;
    Q_EMIT changed();
}

void MascotController::setRestingX(double x) {
    m_restingX = x;
    Q_EMIT changed();
}

} // namespace quillbrook
