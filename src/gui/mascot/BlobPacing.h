#pragma once

#include "gui/mascot/BlobPose.h"

#include <QPointF>

#include <optional>

namespace quillbrook {

// When the mascot's next frame can look different. At the size the bar draws it, breathing and
// bobbing move the blob by half a pixel a second at most, so while only they move two frames a
// second show it (each step a quarter of a pixel); blinks, darts of the eyes, the easing of the pose and the
// gaze, the jitter and hops get every frame of the 30 a second for as long as they last. Frames fall on the
// 30-a-second grid of the view's clock, so every frame a paced view draws is the frame a view
// drawing every tick would draw at that moment.
class BlobPacing {
public:
    static constexpr double kFrameSeconds = 1.0 / 30;
    // The gap between frames while only breathing and bobbing move.
    static constexpr double kRestSeconds = 0.5;
    // A pose or gaze closer than this to where it is going no longer moves on screen.
    static constexpr double kSettled = 1e-3;

    // What the frame drawn at `clock` showed and what drives the next one.
    struct Frame {
        double clock = 0;
        BlobPose pose;
        BlobPose target;
        QPointF look;
        std::optional<QPointF> pointer;
        bool waving = false;
    };

    // The clock of the next frame worth drawing after `frame`, on the frame grid.
    static double nextFrame(const Frame& frame);
    // Whether anything besides breathing and bobbing changes between `clock` and the next tick.
    static bool moving(const Frame& frame);

    // The grid index of a clock: the tick at or just before it.
    static long long tick(double clock);
    static double tickClock(long long index) { return static_cast<double>(index) * kFrameSeconds; }

    // Blinks and darts, as spans of the clock [start, end) during which the drawing changes.
    static bool blinking(double from, double to);
    static bool darting(double from, double to);
    // The start of the next blink or dart after `clock` (strictly later).
    static double nextBlink(double clock);
    static double nextDart(double clock);

    static bool settled(const BlobPose& pose, const BlobPose& target);
};

} // namespace quillbrook
