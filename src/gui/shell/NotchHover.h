#pragma once

#include "app/platform/Scheduler.h"

#include <functional>
#include <optional>
#include <utility>

namespace quillbrook {

// When the pointer opens and closes the panel: the wait before a hover opens it, the wait before
// leaving closes it, and the pointer poll that runs while it is open. Plain logic over a
// scheduler and a pointer test, so every rule runs without a display.
class NotchHover {
public:
    // What the rules read from the application each time they decide.
    struct Conditions {
        bool expanded = false;
        bool openOnHover = true;
        // The pointer leaving must not close the panel: pinned, guided setup shown, a dialog open
        // or a connection form holding unsaved input.
        bool holdOpen = false;
        // Seconds to rest on the bar before it opens, already bounded.
        double hoverDelay = 0.25;
    };

    static constexpr double kLeaveDelay = 0.6;
    static constexpr double kPollInterval = 0.1;

    // `pointerInShape` tells whether the pointer is on the visible shape now; `setExpanded` opens
    // (true) or closes (false) the panel, the first with the pointer known to be inside.
    NotchHover(Scheduler& scheduler, std::function<Conditions()> conditions,
               std::function<bool()> pointerInShape, std::function<void(bool)> setExpanded);
    ~NotchHover();
    NotchHover(const NotchHover&) = delete;
    NotchHover& operator=(const NotchHover&) = delete;

    // The pointer came onto the shape: cancels a pending close; while collapsed, opens after the
    // hover delay.
    void entered();
    // The pointer left it: cancels a pending open; while open, closes after 0.6 s unless held
    // open or the pointer is back.
    void exited();
    // Drops a pending open or close.
    void cancel();
    // Runs each time the pointer leaves the open panel and it stays open because it is held: the
    // panel then says why.
    void setOnHeldOpen(std::function<void()> told) { m_heldOpen = std::move(told); }
    // The panel closed with the pointer on the shape (Escape, a click on the bar): resting there
    // does not open it again until the pointer has left the shape.
    void closedUnderPointer();
    bool hasPending() const { return m_task.has_value(); }

    // The pointer state the rules last saw. A panel opened from a menu while the pointer is
    // elsewhere starts outside and closes on leaving only after the pointer has entered.
    bool pointerInside() const { return m_pointerInside; }
    void setPointerInside(bool inside) { m_pointerInside = inside; }

    // Tests the pointer every 0.1 s while the panel is open, reporting changes as `entered` or
    // `exited`; it catches a shape that moved under a still pointer. Ends by itself once closed.
    void startPolling();
    void stopPolling();
    bool isPolling() const { return m_poll.has_value(); }

    // The hover delay as the wait the panel uses: whole milliseconds, truncated.
    static int delayMilliseconds(double seconds);

private:
    void schedulePoll();
    void poll();

    Scheduler& m_scheduler;
    std::function<Conditions()> m_conditions;
    std::function<bool()> m_pointerInShape;
    std::function<void(bool)> m_setExpanded;
    std::function<void()> m_heldOpen;
    std::optional<Scheduler::Handle> m_task;
    std::optional<Scheduler::Handle> m_poll;
    bool m_pointerInside = false;
    bool m_awaitLeave = false;
};

} // namespace quillbrook
