/*
 * Checks the motion values the panel animates with: one test samples the spring curve along its
 * progress, the other compares each transition's curve, duration and delay with fixed numbers.
 */
#include "gui/shell/PanelMotion.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(PanelMotionTest, SpringsRiseSteadilyFromZeroToOne) {
    const QEasingCurve curve = PanelMotion::expand(false).easing();
    EXPECT_DOUBLE_EQ(curve.valueForProgress(0), 0);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
    // Starts at the value just checked for progress 0, so the first step is compared too; equal
    // neighbours pass, as the curve may flatten near 1.
    double previous = 0;
    for (int step = 1; step <= 100; ++step) {
        const double value = curve.valueForProgress(step / 100.0);
        EXPECT_GE(value, previous) << step; // critically damped: no overshoot, no bounce
        EXPECT_LE(value, 1.0) << step;
        previous = value;
    }
    // Most of the way there in the first half, as a spring is.
    EXPECT_GT(curve.valueForProgress(0.5), 0.85);
}

TEST(PanelMotionTest, TimingsOfEachTransitionWithAndWithoutReduceMotion) {
    struct Case {
        PanelMotion motion;
        PanelMotion::Curve curve;
        double duration;
        double delay;
    };
    // Reduce motion turns both springs into short ease-outs and drops the delay of the collapse.
    const Case cases[] = {
        {PanelMotion::expand(false), PanelMotion::Curve::spring, 0.6, 0},
        {PanelMotion::expand(true), PanelMotion::Curve::easeOut, 0.12, 0},
        {PanelMotion::collapse(false), PanelMotion::Curve::spring, 0.504, 0.04},
        {PanelMotion::collapse(true), PanelMotion::Curve::easeOut, 0.12, 0},
        {PanelMotion::contentIn(false), PanelMotion::Curve::easeOut, 0.3, 0},
        {PanelMotion::contentIn(true), PanelMotion::Curve::easeOut, 0.1, 0},
        {PanelMotion::contentOut(), PanelMotion::Curve::easeIn, 0.09, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.motion.curve, c.curve);
        // Compared within 1e-9, since decimals such as 0.504 have no exact binary form.
        EXPECT_NEAR(c.motion.duration, c.duration, 1e-9);
        EXPECT_NEAR(c.motion.delay, c.delay, 1e-9);
    }
    // The collapse is over before the window shrinks 0.56 s after it started.
    const PanelMotion collapse = PanelMotion::collapse(false);
    // 0.04 + 0.504 = 0.544, so lengthening either by 0.016 s or more fails here.
    EXPECT_LT(collapse.delay + collapse.duration, 0.56);
    EXPECT_DOUBLE_EQ(PanelMotion::contentDelay(false), 0.11);
    EXPECT_DOUBLE_EQ(PanelMotion::contentDelay(true), 0);

    // Ease-out starts fast, ease-in starts slow.
    EXPECT_GT(PanelMotion::contentIn(false).easing().valueForProgress(0.25), 0.25);
    // A linear curve gives exactly 0.25 here, so it would fail both checks.
    EXPECT_LT(PanelMotion::contentOut().easing().valueForProgress(0.25), 0.25);
}

} // namespace
} // namespace quillbrook
