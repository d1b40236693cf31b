#pragma once

#include "core/base/Date.h"
#include "gui/mascot/BlobPose.h"

#include <QPointF>

#include <optional>

namespace quillbrook {

// The animation state of one mascot view: the pose eased towards the mood's pose and the gaze
// eased towards the pointer, with the view's own clock.
class BlobState {
public:
    explicit BlobState(Date start) : m_start(start) {}

    // Advances to `now` for the mood and the pointer (each coordinate −1…1, or nothing) and returns
    // the animation clock in seconds. The first step and any step after a pause count as at most
    // 0.1 second, so a view that comes back does not jump.
    double tick(Date now, MascotMood mood, std::optional<QPointF> pointer);

    const BlobPose& pose() const { return m_pose; }
    QPointF look() const { return m_look; }
    std::optional<Date> lastTick() const { return m_lastTick; }
    Date start() const { return m_start; }
    // The time step of the last tick, in seconds.
    double lastStep() const { return m_lastStep; }

private:
    BlobPose m_pose = BlobPose::idle();
    QPointF m_look{0, 0};
    std::optional<Date> m_lastTick;
    Date m_start;
    double m_lastStep = 0;
};

} // namespace quillbrook
