/*
 * Draws small symbols as vector shapes, with every length derived from one size and placed around
 * a centre point. The filled symbols build a single path and pass it to a shared fill(); the code
 * symbol is stroked instead, and the waveform paints bar by bar because each bar has its own
 * opacity. Painter changes are wrapped in save() and restore(), so the caller's pen, brush and
 * hints survive a call.
 */
#include "gui/media/MediaSymbols.h"

#include <QPainterPath>

namespace quillbrook::media_symbols {

namespace media_symbols_detail {

// The tip lies on the given point and the upright back edge lies `width` behind it. A tip at x 10
// with width 4 has its back at 6 when pointing right, at 14 when pointing left.
QPainterPath triangle(QPointF tip, double width, double height, bool pointsRight) {
    QPainterPath path;
    const double back = pointsRight ? tip.x() - width : tip.x() + width;
    path.moveTo(tip);
    path.lineTo(back, tip.y() - height / 2);
    path.lineTo(back, tip.y() + height / 2);
    path.closeSubpath();
    return path;
}

void fill(QPainter& painter, const QPainterPath& path, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

} // namespace media_symbols_detail

void next(QPainter& painter, QPointF centre, double size, const QColor& color) {
    using namespace media_symbols_detail;
    const double h = size * 0.72;
    const double w = h * 0.78;
    QPainterPath path = triangle({centre.x(), centre.y()}, w, h, true);
    // This triangle's back edge starts at the first one's tip, so the pair touches at the centre
    // and reaches w to each side.
    path.addPath(triangle({centre.x() + w, centre.y()}, w, h, true));
    fill(painter, path, color);
}

void previous(QPainter& painter, QPointF centre, double size, const QColor& color) {
    using namespace media_symbols_detail;
    const double h = size * 0.72;
    const double w = h * 0.78;
    QPainterPath path = triangle({centre.x(), centre.y()}, w, h, false);
    path.addPath(triangle({centre.x() - w, centre.y()}, w, h, false));
    fill(painter, path, color);
}

// The tip lies 0.55 w right of the centre and the back edge 0.45 w left of it. The small shift to
// the right offsets the triangle's weight, which sits near its back.
void play(QPainter& painter, QPointF centre, double size, const QColor& color) {
    const double h = size * 0.8;
    const double w = h * 0.86;
    media_symbols_detail::fill(
        painter, media_symbols_detail::triangle({centre.x() + w * 0.55, centre.y()}, w, h, true), color);
}

void pause(QPainter& painter, QPointF centre, double size, const QColor& color) {
    const double h = size * 0.78;
    const double bar = h * 0.3;
    const double gap = h * 0.24;
    QPainterPath path;
    // Both bars start half a gap from the centre, so the symbol is 0.3 + 0.24 + 0.3 = 0.84 h wide.
    path.addRoundedRect(QRectF(centre.x() - gap / 2 - bar, centre.y() - h / 2, bar, h), bar * 0.25,
                        bar * 0.25);
    path.addRoundedRect(QRectF(centre.x() + gap / 2, centre.y() - h / 2, bar, h), bar * 0.25, bar * 0.25);
    media_symbols_detail::fill(painter, path, color);
}

void musicNote(QPainter& painter, QPointF centre, double size, const QColor& color) {
    const double h = size;
    const double head = h * 0.36;
    QPainterPath path;
    const QPointF headCentre(centre.x() - h * 0.12, centre.y() + h * 0.3);
    path.addEllipse(headCentre, head * 0.62, head * 0.46);
    const double stemX = headCentre.x() + head * 0.5;
    // The stem runs from 0.45 h above the centre to 0.3 h below it, the level of the head's
    // middle.
    path.addRect(QRectF(stemX, centre.y() - h * 0.45, h * 0.09, h * 0.75));
    QPainterPath flag;
    flag.moveTo(stemX, centre.y() - h * 0.45);
    flag.cubicTo(stemX + h * 0.2, centre.y() - h * 0.4, stemX + h * 0.34, centre.y() - h * 0.25,
                 stemX + h * 0.26, centre.y() - h * 0.02);
    // The second curve returns to the stem 0.18 h below the flag's start, and closing the path
    // follows the stem's left edge.
    flag.cubicTo(stemX + h * 0.26, centre.y() - h * 0.2, stemX + h * 0.12, centre.y() - h * 0.26, stemX,
                 centre.y() - h * 0.27);
    flag.closeSubpath();
    path.addPath(flag);
    media_symbols_detail::fill(painter, path, color);
}

void code(QPainter& painter, QPointF centre, double size, const QColor& color) {
    const double h = size * 0.7;
    const double w = h * 0.42;
    const double gap = h * 0.5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The floor of 1.2 takes over below a size of about 8.6, where 0.14 of the size would give a
    // thinner stroke.
    QPen pen(color, std::max(1.2, size * 0.14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double left = centre.x() - gap;
    const double right = centre.x() + gap;
    painter.drawPolyline(
        QPolygonF{{left, centre.y() - h / 2}, {left - w, centre.y()}, {left, centre.y() + h / 2}});
    painter.drawPolyline(
        QPolygonF{{right, centre.y() - h / 2}, {right + w, centre.y()}, {right, centre.y() + h / 2}});
    painter.drawLine(QPointF(centre.x() + h * 0.18, centre.y() - h / 2 - h * 0.06),
                     QPointF(centre.x() - h * 0.18, centre.y() + h / 2 + h * 0.06));
    painter.restore();
}

void waveform(QPainter& painter, QPointF centre, double size, const QColor& color, const double levels[5]) {
    static constexpr double heights[5] = {0.38, 0.7, 1.0, 0.7, 0.38};
    const double bar = size * 0.15;
    const double step = size * 0.25;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        QColor shade = color;
        // The level multiplies the colour's own opacity, so a translucent colour stays
        // translucent; levels belong in the range 0 to 1.
        shade.setAlphaF(color.alphaF() * static_cast<float>(levels[i]));
        painter.setBrush(shade);
        const double h = size * heights[i];
        // Bar 2 sits on the centre. At size 20 the bars are 3 wide and 5 apart, spanning 11.5 to
        // each side.
        const double x = centre.x() + (i - 2) * step - bar / 2;
        painter.drawRoundedRect(QRectF(x, centre.y() - h / 2, bar, h), bar / 2, bar / 2);
    }
    painter.restore();
}

} // namespace quillbrook::media_symbols
