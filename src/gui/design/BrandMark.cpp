/*
 * Turns a logo outline into a black mask, caches it by name and pixel count, and tints a copy for
 * each draw. The paint function asks image for the mask, and image calls on BrandArtwork only when
 * the cache has no match. Cached masks are never coloured, so one mask serves every colour.
 */
#include "gui/design/BrandMark.h"

#include "gui/design/BrandArtwork.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillbrook {
namespace brand_mark_detail {

QHash<QString, QImage>& cache() {
    static QHash<QString, QImage> images;
    return images;
}

} // namespace brand_mark_detail

int BrandMark::pixelCount(double points, double scale) {
    // 24 points at scale 2 give 48 pixels, and 10.25 points give 20.5, rounded to 21.
    return static_cast<int>(std::round(std::max(points, 1.0) * scale));
}

QString BrandMark::cacheKey(const QString& name, int pixels) {
    return name + QLatin1Char('@') + QString::number(pixels);
}

std::optional<QImage> BrandMark::image(const QString& name, double points, double scale) {
    using namespace brand_mark_detail;
    const int pixels = pixelCount(points, scale);
    const QString key = cacheKey(name, pixels);
    if (const auto found = cache().constFind(key); found != cache().constEnd())
        return *found;
    const std::optional<QPainterPath> outline = BrandArtwork::outline(name);
    if (!outline || pixels <= 0)
        return std::nullopt;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is adjusted and cached.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Outlines are drawn in a 100 unit box, so 48 pixels means a scale of 0.48.
        painter.scale(pixels / 100.0, pixels / 100.0);
        painter.fillPath(*outline, Qt::black);
    }
    // Set only after painting, since a painter would apply the ratio on top of the scale above. 48
    // pixels for 24 points gives 2, and the image then reports a logical side of 24.
    image.setDevicePixelRatio(pixels / std::max(points, 1e-6));
    cache().insert(key, image);
    return image;
}

std::size_t BrandMark::cacheSize() {
    return static_cast<std::size_t>(brand_mark_detail::cache().size());
}

void BrandMark::paint(QPainter& painter, const QRectF& frame, const QString& name, double size,
                      double displayScale, const QColor& color) {
    const std::optional<QImage> mask = image(name, size, std::max(displayScale, 2.0));
    if (!mask)
        return;
    // The copy shares its pixels with the cached mask until the painter below writes to it, which
    // detaches it.
    QImage tinted = *mask;
    {
        QPainter tint(&tinted);
        // SourceIn keeps the mask's coverage and replaces its black with the colour, so smoothed
        // edges survive.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRect(QPoint(0, 0), tinted.size()), color);
    }
    const QSizeF logical = tinted.deviceIndependentSize();
    // Centred at the image's logical size, not stretched to the frame: a 24 point mark in a 30
    // point frame leaves 3 on each side.
    const QRectF target(frame.center().x() - logical.width() / 2, frame.center().y() - logical.height() / 2,
                        logical.width(), logical.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, tinted);
    painter.restore();
}

} // namespace quillbrook
