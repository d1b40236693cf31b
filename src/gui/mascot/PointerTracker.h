#pragma once

#include "app/platform/Scheduler.h"
#include "app/platform/X11PointerMotion.h"
#include "core/base/Date.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace quillbrook {

// Reports where the pointer is relative to the panel, for the mascot's eyes, only between start()
// and stop(). On X11 the server tells it of every movement (`X11PointerMotion`), so nothing runs
// while the pointer rests; without that it polls the pointer position about 30 times a second and
// counts a changed position as a movement. Movements are sampled at most 30 times a second. A
// movement inside the area around the panel reports a point with both coordinates in −1…1; two
// quiet seconds later, or at once for a movement outside, it reports nothing.
class PointerTracker : public QObject {
    Q_OBJECT

public:
    using Report = std::function<void(std::optional<QPointF>)>;
    using PointerPosition = std::function<QPoint()>;
    // The panel's frame on screen; nothing while there is no panel to refer to.
    using ReferenceFrame = std::function<std::optional<QRect>()>;
    using WallClock = std::function<Date()>;

    static constexpr double kHorizontalReach = 672;
    static constexpr double kVerticalReach = 420;
    static constexpr double kTopOffset = 16;
    static constexpr double kClearSeconds = 2;
    static constexpr double kMinimumSampleGap = 1.0 / 30;
    static constexpr int kPollMilliseconds = 34;

    PointerTracker(Scheduler& scheduler, WallClock now, ReferenceFrame frame, PointerPosition pointer = {},
                   QObject* parent = nullptr);
    ~PointerTracker() override;

    // Starts polling unless already started (the first callback stays).
    void start(Report report);
    void stop();
    bool isRunning() const { return m_running; }
    // Whether movements come from the X server rather than from polling.
    bool eventDriven() const { return m_motion != nullptr; }
    bool clearPending() const { return m_clearTask.has_value(); }

    // One pointer movement at `pointer` (screen coordinates, y down).
    void sample(QPoint pointer);
    // The pointer moved to where `pointer` reads now; read only when the sample is taken.
    void moved();
    // Polls once: a position that changed since the last poll is a movement.
    void poll();

    // The pointer relative to the panel: the horizontal middle of the frame and a line 16 points
    // below its top, divided by 420 and clamped to −1…1; nothing outside 672 × 420 of that point.
    static std::optional<QPointF> relativePoint(QPoint pointer, const QRect& frame);

private:
    bool sampleDue();
    void take(QPoint pointer);
    void deliver(std::optional<QPointF> point);

    Scheduler& m_scheduler;
    WallClock m_now;
    ReferenceFrame m_frame;
    // Movements come from the X server unless the pointer is read through an injected function.
    bool m_useServerEvents;
    PointerPosition m_pointer;
    Report m_report;
    QTimer m_poll;
    std::unique_ptr<X11PointerMotion::Subscription> m_motion;
    bool m_running = false;
    Date m_lastSample = Date{};
    std::optional<QPoint> m_lastPosition;
    std::optional<Scheduler::Handle> m_clearTask;
};

} // namespace quillbrook
