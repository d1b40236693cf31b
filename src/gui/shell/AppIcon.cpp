#include "gui/shell/AppIcon.h"

#include "gui/mascot/BlobArt.h"
#include "gui/mascot/BlobPose.h"

#include <QPainter>

#include <algorithm>

namespace quillbrook {

void AppIcon::paint(QPaintDevice& device, int size) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing lives in a 100 × 100 box with room around the body for its motion; the icon
    // fits the body itself into the square, with a small margin for its tilt.
    const QRectF body = BlobArt::bodyPath().boundingRect();
    const double side = std::max(body.width(), body.height());
    const double scale = size * 0.86 / side;
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(scale, scale);
    painter.translate(-body.center());
    BlobArt::draw(painter, 0, BlobPose::idle(), QPointF(0, 0), false, 0);
}

QImage AppIcon::image(int size) {
    QImage result(size, size, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);
    paint(result, size);
    return result;
}

QIcon AppIcon::icon() {
    QIcon result;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        const QImage drawn = image(size);
        if (!drawn.isNull())
            result.addPixmap(QPixmap::fromImage(drawn));
    }
    if (result.isNull())
        result = QIcon::fromTheme(QStringLiteral("dev.quillbrook.Quillbrook"));
    return result;
}

} // namespace quillbrook
