/*
 * Builds a closed triangle, apex up, centred in the given space: 100 by 50 gives a side of 50 and
 * a height of 43.3.
 */
#include "gui/design/VercelMark.h"

#include <algorithm>

namespace quillbrook {

QPainterPath VercelMark::path(const QRectF& space) {
    const double a = std::min(space.width(), space.height());
    const double t = a * 0.866;
    const double x = space.left() + (space.width() - a) * 0.5;
    const double y = space.top() + (space.height() - t) * 0.5;
    QPainterPath path;
    path.moveTo(a * 0.5 + x, y);
    path.lineTo(a + x, t + y);
    path.lineTo(x, t + y);
    path.closeSubpath();
    return path;
}

} // namespace quillbrook
