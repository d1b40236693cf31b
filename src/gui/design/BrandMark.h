#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QColor;
class QPainter;
class QRectF;

namespace quillbrook {

// A logo mark rasterised from its outline once per name and pixel count, kept for the life of the
// process, and tinted with the colour it is drawn in (only the shape of the image counts).
class BrandMark {
public:
    BrandMark() = delete;

    // Pixels for a side of `points` at `scale`: max(points, 1) × scale, halves away from zero.
    static int pixelCount(double points, double scale);
    // "GitHub@24".
    static QString cacheKey(const QString& name, int pixels);

    // The mask of a named mark: `pixels` square, logical size `points` (through its device pixel
    // ratio) as first requested. Nothing, and nothing cached, for an unknown name.
    static std::optional<QImage> image(const QString& name, double points, double scale);
    static std::size_t cacheSize();

    // Draws the mark centred in `frame` at its own size (rasterised at least at twice its size),
    // in `color`. Draws nothing for an unknown name.
    static void paint(QPainter& painter, const QRectF& frame, const QString& name, double size,
                      double displayScale, const QColor& color);
};

} // namespace quillbrook
