/*
 * Turns pointer arrivals and departures into delayed calls to the `setExpanded` callback. A
 * pending open and a pending close share `m_task`, so at most one is waiting and `entered` and
 * `exited` each begin by dropping it. While the panel is open, a second chain in `m_poll` compares
 * the pointer test with `m_pointerInside` and feeds changes into the same two methods.
 */
#include "gui/shell/NotchHover.h"

#include <cmath>
#include <utility>

namespace quillbrook {

NotchHover::NotchHover(Scheduler& scheduler, std::function<Conditions()> conditions,
                       std::function<bool()> pointerInShape, std::function<void(bool)> setExpanded)
    : m_scheduler(scheduler), m_conditions(std::move(conditions)),
      m_pointerInShape(std::move(pointerInShape)), m_setExpanded(std::move(setExpanded)) {}

// Scheduled callbacks capture `this`, so both must be cancelled before the object goes.
NotchHover::~NotchHover() {
    cancel();
    stopPolling();
}

// For example, 0.2567 s gives 256; NaN, infinity, zero and negative values give 0.
int NotchHover::delayMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    return static_cast<int>(std::trunc(seconds * 1000));
}

void NotchHover::cancel() {
    if (m_task) {
        m_scheduler.cancel(*m_task);
        m_task.reset();
    }
}

void NotchHover::closedUnderPointer() {
    m_awaitLeave = m_pointerInShape();
}

void NotchHover::entered() {
    cancel();
    const Conditions now = m_conditions();
    if (now.expanded) {
        // Back on the shape: this also drops a pending leave close.
        m_pointerInside = true;
        return;
    }
    // A crossing event of the shrinking window is no new arrival of a pointer that never left.
    if (!now.openOnHover || m_awaitLeave)
        return;
    const double wait = delayMilliseconds(now.hoverDelay) / 1000.0;
    m_task = m_scheduler.schedule(wait, [this] {
        // Cleared first, so the callback can schedule a new task without this one overwriting or
        // cancelling it.
        m_task.reset();
        if (!m_conditions().expanded)
            m_setExpanded(true);
    });
}

void NotchHover::exited() {
    cancel();
    if (m_pointerInShape())
        return;
    m_pointerInside = false;
    m_awaitLeave = false;
    const Conditions now = m_conditions();
    if (!now.openOnHover || !now.expanded)
        return;
    // `m_pointerInside` is already false here, so later polls see no change and the notice comes
    // once per departure.
    if (now.holdOpen) {
        if (m_heldOpen)
            m_heldOpen();
        return;
    }
    m_task = m_scheduler.schedule(kLeaveDelay, [this] {
        m_task.reset();
        if (!m_pointerInShape())
            m_setExpanded(false);
    });
}

void NotchHover::startPolling() {
    stopPolling();
    schedulePoll();
}

void NotchHover::stopPolling() {
    if (m_poll) {
        m_scheduler.cancel(*m_poll);
        m_poll.reset();
    }
}

void NotchHover::schedulePoll() {
    m_poll = m_scheduler.schedule(kPollInterval, [this] {
        // `poll` reschedules only while `m_poll` is empty; left set, polling would end after one
        // tick.
        m_poll.reset();
        poll();
    });
}

void NotchHover::poll() {
    if (!m_conditions().expanded)
        return;
    const bool inside = m_pointerInShape();
    if (inside != m_pointerInside) {
        m_pointerInside = inside;
        if (inside)
            entered();
        else
            exited();
    }
    // `exited` may have closed the panel through a callback that stopped polling; keep going only
    // while open.
    if (!m_poll && m_conditions().expanded)
        schedulePoll();
}

} // namespace quillbrook
