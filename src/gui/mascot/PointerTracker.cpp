#include "gui/mascot/PointerTracker.h"

#include <QCursor>

#include <algorithm>
#include <cmath>

namespace quillbrook {

PointerTracker::PointerTracker(Scheduler& scheduler, WallClock now, ReferenceFrame frame,
                               PointerPosition pointer, QObject* parent)
    : QObject(parent), m_scheduler(scheduler), m_now(std::move(now)), m_frame(std::move(frame)),
      m_useServerEvents(!pointer),
      m_pointer(pointer ? std::move(pointer) : PointerPosition([] { return QCursor::pos(); })) {
    m_poll.setInterval(kPollMilliseconds);
    m_poll.setTimerType(Qt::PreciseTimer);
    connect(&m_poll, &QTimer::timeout, this, &PointerTracker::poll);
}

PointerTracker::~PointerTracker() {
    stop();
}

void PointerTracker::start(Report report) {
    if (m_running)
        return;
    m_running = true;
    m_report = std::move(report);
    m_lastPosition.reset();
    if (m_useServerEvents)
        m_motion = X11PointerMotion::subscribe([this] { moved(); });
    if (m_motion == nullptr)
        m_poll.start();
}

void PointerTracker::stop() {
    m_running = false;
    m_motion.reset();
    m_poll.stop();
    if (m_clearTask) {
        m_scheduler.cancel(*m_clearTask);
        m_clearTask.reset();
    }
}

void PointerTracker::poll() {
    const QPoint position = m_pointer();
    if (m_lastPosition && *m_lastPosition == position)
        return;
    m_lastPosition = position;
    sample(position);
}

void PointerTracker::moved() {
    if (sampleDue())
        take(m_pointer());
}

void PointerTracker::sample(QPoint pointer) {
    if (sampleDue())
        take(pointer);
}

bool PointerTracker::sampleDue() {
    const Date now = m_now();
    if ((now - m_lastSample).count() <= kMinimumSampleGap)
        return false;
    m_lastSample = now;
    return true;
}

void PointerTracker::take(QPoint pointer) {
    const std::optional<QRect> frame = m_frame();
    if (!frame)
        return;
    const std::optional<QPointF> point = relativePoint(pointer, *frame);
    if (!point) {
        deliver(std::nullopt);
        return;
    }
    if (m_clearTask)
        m_scheduler.cancel(*m_clearTask);
    deliver(point);
    m_clearTask = m_scheduler.schedule(kClearSeconds, [this] {
        m_clearTask.reset();
        deliver(std::nullopt);
    });
}

std::optional<QPointF> PointerTracker::relativePoint(QPoint pointer, const QRect& frame) {
    const double cx = frame.x() + frame.width() / 2.0;
    const double top = frame.y() + kTopOffset;
    const double dx = pointer.x() - cx;
    const double dy = pointer.y() - top;
    if (std::abs(dx) >= kHorizontalReach || std::abs(dy) >= kVerticalReach)
        return std::nullopt;
    return QPointF(std::clamp(dx / kVerticalReach, -1.0, 1.0), std::clamp(dy / kVerticalReach, -1.0, 1.0));
}

void PointerTracker::deliver(std::optional<QPointF> point) {
    if (m_report)
        m_report(point);
}

} // namespace quillbrook
