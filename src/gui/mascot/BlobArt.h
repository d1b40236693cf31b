#pragma once

#include "gui/mascot/BlobPose.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace quillbrook {

// The mascot's drawing: a soft body and two eyes from three outlines in a 100 × 100 box, drawn
// anew every frame so the body can breathe, bob, jitter and hop and the eyes can blink, dart,
// follow the pointer and take the mood's shape.
class BlobArt {
public:
    BlobArt() = delete;

    static QColor body();
    static QColor ink();
    static const QPainterPath& bodyPath();
    static const QPainterPath& leftEye();
    static const QPainterPath& rightEye();

    // Draws one frame into the 100 × 100 box of the painter's current transform. `time` is the
    // animation clock in seconds (negative counts as 0); a `look` of exactly (0, 0) means no
    // pointer, and the eyes wander on their own. `templateImage` draws the body black with the
    // eyes cut out as holes. `hop` lifts the blob, in units.
    static void draw(QPainter& painter, double time, const BlobPose& pose, QPointF look, bool templateImage,
                     double hop);

    // The parts of a frame, each a function of the clock.
    static QPointF breathingScale(double t);
    static double bob(double t);
    static int jitterIndex(double t);
    static QPointF jitter(double t, double shake);
    // 1 for open eyes, down to 0.08 at the middle of a blink.
    static double openness(double t);
    // Where the eyes wander without a pointer.
    static QPointF saccade(double t);
    static QPointF gaze(double t, QPointF look);

    // The status-area image: 18 × 16 points at scale 2 (36 × 32 pixels), a black body with
    // transparent eyes. A null image when it cannot be rendered.
    static QImage templateImage();
};

} // namespace quillbrook
