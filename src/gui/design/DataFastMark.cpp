/*
 * Fits three bars into the largest centred square of the given rectangle and fills them as
 * capsules. Each length is a fraction of the square's side, so the proportions hold at any size,
 * and painting draws just the rectangles and colours that the layout step returns.
 */
#include "gui/design/DataFastMark.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quillbrook {

QColor DataFastMark::strong() {
    return QColor::fromRgbF(0.824f, 0.333f, 0.184f);
}
QColor DataFastMark::soft() {
    return QColor::fromRgbF(0.949f, 0.761f, 0.69f);
}

std::array<DataFastMark::Bar, 3> DataFastMark::bars(const QRectF& space) {
    const double a = std::min(space.width(), space.height());
    const double x = space.left() + (space.width() - a) * 0.5;
    const double y = space.top() + (space.height() - a) * 0.5;
    const double width = a * 0.22;
    const double baseline = a * 0.93 + y;
    struct Spec {
        double left;
        double height;
        bool strong;
    };
    // Left edge and height as fractions of the side: with a side of 100 at the origin, the middle
    // bar spans x 39 to 61 and y 11 to 93.
    constexpr Spec specs[] = {{0.10, 0.56, false}, {0.39, 0.82, true}, {0.68, 0.44, false}};
    std::array<Bar, 3> out;
    for (std::size_t i = 0; i < 3; ++i) {
        const double height = specs[i].height * a;
        const double cx = width * 0.5 + specs[i].left * a + x;
        const double cy = baseline - height * 0.5;
        out[i] = {QRectF(cx - width / 2, cy - height / 2, width, height),
                  specs[i].strong ? strong() : soft()};
    }
    return out;
}

void DataFastMark::paint(QPainter& painter, const QRectF& space) {
    for (const Bar& bar : bars(space)) {
        QPainterPath capsule;
        const double radius = std::min(bar.rect.width(), bar.rect.height()) / 2;
        capsule.addRoundedRect(bar.rect, radius, radius);
        painter.fillPath(capsule, bar.color);
    }
}

} // namespace quillbrook
