#include "gui/mascot/BlobPose.h"

#include <cmath>

namespace quillbrook {

BlobPose BlobPose::target(MascotMood mood) {
    switch (mood) {
    case MascotMood::neutral:
        return idle();
    case MascotMood::happy:
        return {1.72, 0.3, 8, -1.5, 1.5, 0.08, 0.05, -16, 0, 0, -2.2};
    case MascotMood::sad:
        return {0.6, 0.56, 26, 3.6, 1.9, -0.05, -0.07, -7, 0, 0, 2.6};
    case MascotMood::excited:
        return {1.34, 1.2, -6, -1.05, 0.5, 0.05, 0.07, 3, 0, 0, -1.4};
    case MascotMood::anxious:
        return {0.78, 0.96, -12, -1.5, -0.8, -0.04, 0.05, 4, 0, 0.35, -0.6};
    }
    return idle();
}

void BlobPose::approach(const BlobPose& target, double dt) {
    const double k = 1 - std::exp(-dt / 0.12);
    const auto move = [k](double& current, double goal) { current += (goal - current) * k; };
    move(esx, target.esx);
    move(esy, target.esy);
    move(tilt, target.tilt);
    move(edy, target.edy);
    move(edx, target.edx);
    move(esx2, target.esx2);
    move(esy2, target.esy2);
    move(tilt2, target.tilt2);
    move(edy2, target.edy2);
    move(shake, target.shake);
    move(bdy, target.bdy);
}

} // namespace quillbrook
