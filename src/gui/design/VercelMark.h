#pragma once

#include <QPainterPath>
#include <QRectF>

namespace quillbrook {

// An upright triangle that fills its space, sized by the shorter side and centred.
class VercelMark {
public:
    VercelMark() = delete;

    static QPainterPath path(const QRectF& space);
};

} // namespace quillbrook
