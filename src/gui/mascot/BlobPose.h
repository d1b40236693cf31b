#pragma once

#include "app/mascot/MascotController.h"

namespace quillbrook {

// Eleven numbers that shape the mascot's eyes and body. Units are those of the 100 × 100 drawing
// box; angles are degrees, positive clockwise on screen.
struct BlobPose {
    double esx = 1;   // horizontal scale of both eyes
    double esy = 1;   // vertical scale of both eyes
    double tilt = 0;  // eye rotation: the right eye by tilt, the left by −tilt
    double edy = 0;   // vertical shift of both eyes, positive downwards
    double edx = 0;   // horizontal shift, mirrored: the right eye by edx, the left by −edx
    double esx2 = 0;  // added to the right eye's horizontal scale
    double esy2 = 0;  // added to the right eye's vertical scale
    double tilt2 = 0; // added to the right eye's rotation
    double edy2 = 0;  // added to the right eye's vertical shift
    double shake = 0; // amplitude of the whole blob's jitter
    double bdy = 0;   // vertical shift of the whole blob, positive downwards

    static BlobPose idle() { return {}; }
    // The pose each mood settles into.
    static BlobPose target(MascotMood mood);

    // Moves every field towards `target` by 1 − e^(−dt / 0.12) of the way.
    void approach(const BlobPose& target, double dt);

    bool operator==(const BlobPose&) const = default;
};

} // namespace quillbrook
