#include "gui/mascot/BlobState.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {

double BlobState::tick(Date now, MascotMood mood, std::optional<QPointF> pointer) {
    double dt = m_lastTick ? (now - *m_lastTick).count() : 1.0 / 30;
    dt = std::min(dt, 0.1);
    // A clock that stepped back gives no negative step.
    dt = std::max(dt, 0.0);
    m_lastStep = dt;
    m_lastTick = now;
    m_pose.approach(BlobPose::target(mood), dt);

    const double k = 1 - std::exp(-dt / 0.14);
    const QPointF target = pointer.value_or(QPointF(0, 0));
    m_look += (target - m_look) * k;
    if (!pointer && std::abs(m_look.x()) + std::abs(m_look.y()) < 0.02)
        m_look = QPointF(0, 0);
    return std::max((now - m_start).count(), 0.0);
}

} // namespace quillbrook
