/*
 * Builds four logo silhouettes as filled paths by joining and subtracting strokes, discs and
 * polygons. The outline function picks a builder by exact, case-sensitive name and builds the path
 * anew on each call. Details are real holes in the shape, so they stay visible when the whole mark
 * is filled with one colour.
 */
#include "gui/design/BrandArtwork.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

namespace quillbrook {
namespace brand_artwork_detail {

// Turns a centre line into the closed area a round pen of this width would cover, because path
// subtraction works on areas and not on lines.
QPainterPath stroked(const QPainterPath& centreLine, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centreLine);
}

QPainterPath disc(double cx, double cy, double r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

// A round badge with a branching history cut out of it.
QPainterPath gitHub() {
    QPainterPath cut;
    QPainterPath line;
    line.moveTo(38, 28);
    line.lineTo(38, 72);
    // The branch leaves the trunk at (38, 60) and ends at (62, 38), inside the radius 8 disc
    // around (62, 34), so the cuts join without a seam.
    line.moveTo(38, 60);
    line.cubicTo(38, 48, 62, 52, 62, 38);
    cut = stroked(line, 7);
    cut = cut.united(disc(38, 28, 8)).united(disc(38, 72, 8)).united(disc(62, 34, 8));
    // Smaller dots go back inside the holes after the subtraction: radius 3.6 within radius 8
    // leaves a clear ring 4.4 wide.
    QPainterPath ring = disc(38, 28, 3.6).united(disc(38, 72, 3.6)).united(disc(62, 34, 3.6));
    return disc(50, 50, 49).subtracted(cut).united(ring);
}

// A fox-like head of facets: two ears and a pointed chin.
QPainterPath gitLab() {
    QPainterPath head;
    head.addPolygon(QPolygonF({{50, 94}, {5, 58}, {16, 8}, {33, 40}, {67, 40}, {84, 8}, {95, 58}, {50, 94}}));
    head.closeSubpath();
    QPainterPath facet;
    facet.addPolygon(QPolygonF({{33, 44}, {50, 86}, {67, 44}, {33, 44}}));
    facet.closeSubpath();
    // Only the triangle's edge is cut, 2.5 to each side of the line, so its middle stays filled.
    return head.subtracted(stroked(facet, 5));
}

// A disc crossed by three diagonal gaps.
QPainterPath linear() {
    QPainterPath gaps;
    for (double offset : {-26.0, 0.0, 26.0}) {
        QPainterPath line;
        // Adding the offset to both coordinates moves the line at right angles to itself, and a
        // reach of 60 each way carries it past the disc's edge at 48.
        line.moveTo(offset - 60, offset + 60);
        line.lineTo(offset + 60, offset - 60);
        gaps = gaps.united(stroked(line, 7));
    }
    QTransform shift;
    // The gaps are laid out around the origin and must move to the disc's centre before they are
    // cut.
    shift.translate(50, 50);
    return disc(50, 50, 48).subtracted(shift.map(gaps));
}

// A rounded square with a bold S cut out.
QPainterPath stripe() {
    QPainterPath square;
    square.addRoundedRect(QRectF(2, 2, 96, 96), 24, 24);
    QPainterPath s;
    s.moveTo(68, 30);
    // Control points on both sides of each join share its x, so the curve passes through
    // vertically without a kink.
    s.cubicTo(60, 22, 32, 22, 32, 38);
    s.cubicTo(32, 54, 68, 46, 68, 62);
    s.cubicTo(68, 78, 40, 78, 31, 70);
    return square.subtracted(stroked(s, 11));
}

} // namespace brand_artwork_detail

std::optional<QPainterPath> BrandArtwork::outline(const QString& name) {
    using namespace brand_artwork_detail;
    if (name == QLatin1String("GitHub"))
        return gitHub();
    if (name == QLatin1String("GitLab"))
        return gitLab();
    if (name == QLatin1String("Linear"))
        return linear();
    if (name == QLatin1String("Stripe"))
        return stripe();
    return std::nullopt;
}

} // namespace quillbrook
