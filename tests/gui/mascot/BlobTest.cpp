#include "gui/mascot/BlobArt.h"
#include "gui/mascot/BlobOutline.h"
#include "gui/mascot/BlobPose.h"
#include "gui/mascot/BlobState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quillbrook {
namespace {

int countOf(const QPainterPath& path, QPainterPath::ElementType type) {
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i).type == type ? 1 : 0;
    return count;
}

TEST(BlobOutlineTest, ReadsTheMascotsOutlines) {
    for (const QPainterPath* path : {&BlobArt::bodyPath(), &BlobArt::leftEye(), &BlobArt::rightEye()}) {
        EXPECT_EQ(countOf(*path, QPainterPath::MoveToElement), 1);
        EXPECT_EQ(countOf(*path, QPainterPath::CurveToElement), 4);
    }
    const QRectF body = BlobArt::bodyPath().controlPointRect();
    EXPECT_NEAR(body.left(), 17, 0.5);
    EXPECT_NEAR(body.right(), 82, 0.5);
    EXPECT_NEAR(body.top(), 19, 0.5);
    EXPECT_NEAR(body.bottom(), 83, 0.5);
    EXPECT_NEAR(BlobArt::leftEye().boundingRect().center().x(), 39, 1);
    EXPECT_NEAR(BlobArt::rightEye().boundingRect().center().x(), 61, 1);
}

TEST(BlobOutlineTest, SeparatorsSignsAndGroups) {
    const QPainterPath commas = BlobOutline::parse(QStringLiteral("M0,0C1,2,3,4,5,6"));
    const QPainterPath spaces = BlobOutline::parse(QStringLiteral("M0 0C1 2 3 4 5 6"));
    EXPECT_EQ(commas, spaces);
    // One, minus two: two numbers.
    const QPainterPath minus = BlobOutline::parse(QStringLiteral("M1-2"));
    ASSERT_EQ(minus.elementCount(), 1);
    EXPECT_EQ(QPointF(minus.elementAt(0)), QPointF(1, -2));
    // A move with four numbers moves to the first pair.
    const QPainterPath move = BlobOutline::parse(QStringLiteral("M3 4 5 6"));
    ASSERT_EQ(move.elementCount(), 1);
    EXPECT_EQ(QPointF(move.elementAt(0)), QPointF(3, 4));
    // Eleven numbers after C: one curve, the incomplete group is dropped.
    const QPainterPath eleven = BlobOutline::parse(QStringLiteral("M0 0C1 1 2 2 3 3 4 4 5 5 6"));
    EXPECT_EQ(countOf(eleven, QPainterPath::CurveToElement), 1);
    EXPECT_EQ(eleven.currentPosition(), QPointF(3, 3));
}

TEST(BlobOutlineTest, OtherCommandsDrawNothingAndBadNumbersReadAsZero) {
    const QPainterPath line = BlobOutline::parse(QStringLiteral("M10 10L20 20Z"));
    EXPECT_EQ(countOf(line, QPainterPath::CurveToElement), 0);
    EXPECT_EQ(line.boundingRect().size(), QSizeF(0, 0));
    // Relative commands and exponents are not read.
    const QPainterPath relative = BlobOutline::parse(QStringLiteral("M0 0c1 1 2 2 3 3"));
    EXPECT_EQ(countOf(relative, QPainterPath::CurveToElement), 0);
    const QPainterPath exponent = BlobOutline::parse(QStringLiteral("M1e2 5"));
    EXPECT_EQ(countOf(exponent, QPainterPath::MoveToElement), 0);
    const QPainterPath bad = BlobOutline::parse(QStringLiteral("M1.2.3 7"));
    ASSERT_EQ(bad.elementCount(), 1);
    EXPECT_EQ(QPointF(bad.elementAt(0)), QPointF(0, 7));
    EXPECT_TRUE(BlobOutline::parse(QString()).isEmpty());
}

TEST(BlobPoseTest, TargetsAndEasing) {
    EXPECT_EQ(BlobPose::target(MascotMood::neutral), BlobPose::idle());
    EXPECT_DOUBLE_EQ(BlobPose::target(MascotMood::anxious).shake, 0.35);
    EXPECT_DOUBLE_EQ(BlobPose::target(MascotMood::sad).tilt, 26);
    EXPECT_DOUBLE_EQ(BlobPose::target(MascotMood::happy).esx, 1.72);
    BlobPose pose;
    pose.approach(BlobPose::target(MascotMood::sad), 0.12);
    const double k = 1 - std::exp(-1.0);
    EXPECT_NEAR(pose.tilt, 26 * k, 1e-12);
    EXPECT_NEAR(pose.esx, 1 + (0.6 - 1) * k, 1e-12);
}

TEST(BlobStateTest, TimeStepsAreCappedAndTheFirstIsAFrame) {
    const Date start = dateFromUnixSeconds(1'700'000'000);
    BlobState state(start);
    EXPECT_DOUBLE_EQ(state.tick(start, MascotMood::neutral, std::nullopt), 0);
    EXPECT_NEAR(state.lastStep(), 1.0 / 30, 1e-12);
    EXPECT_DOUBLE_EQ(state.tick(start + Seconds(5), MascotMood::neutral, std::nullopt), 5);
    EXPECT_DOUBLE_EQ(state.lastStep(), 0.1);
    // A clock before the start draws as 0.
    EXPECT_DOUBLE_EQ(state.tick(start - Seconds(1), MascotMood::neutral, std::nullopt), 0);
}

TEST(BlobStateTest, GazeFollowsThePointerAndSnapsBackToTheCentre) {
    const Date start = dateFromUnixSeconds(1'700'000'000);
    BlobState state(start);
    Date now = start;
    for (int i = 0; i < 60; ++i) {
        now += Seconds(1.0 / 30);
        state.tick(now, MascotMood::neutral, QPointF(1, 0.5));
    }
    EXPECT_NEAR(state.look().x(), 1, 1e-3);
    int frames = 0;
    while (state.look() != QPointF(0, 0) && frames < 300) {
        now += Seconds(1.0 / 30);
        state.tick(now, MascotMood::neutral, std::nullopt);
        ++frames;
        if (state.look() != QPointF(0, 0)) {
            EXPECT_GE(std::abs(state.look().x()) + std::abs(state.look().y()), 0.02);
        }
    }
    EXPECT_EQ(state.look().x(), 0.0);
    EXPECT_EQ(state.look().y(), 0.0);
    EXPECT_LT(frames, 60);
}

TEST(BlobArtTest, AtRestAtTimeZero) {
    EXPECT_EQ(BlobArt::breathingScale(0), QPointF(1, 1));
    EXPECT_DOUBLE_EQ(BlobArt::bob(0), 0);
    EXPECT_DOUBLE_EQ(BlobArt::openness(0), 1);
    EXPECT_EQ(BlobArt::saccade(0), QPointF(0, 0));
    EXPECT_EQ(BlobArt::gaze(0, QPointF(0, 0)), QPointF(0, 0));
    EXPECT_EQ(BlobArt::gaze(0, QPointF(1, -1)), QPointF(2.6, -2.2));
}

TEST(BlobArtTest, JitterRunsThroughFourOffsetsIn112Milliseconds) {
    std::vector<int> seen;
    for (double t = 0.001; t < 0.112; t += 0.028)
        seen.push_back(BlobArt::jitterIndex(t));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(BlobArt::jitter(0.001, 0.35), QPointF(0.35 * 0.62, 0.35 * -0.34));
    EXPECT_EQ(BlobArt::jitter(0.05, 0), QPointF(0, 0));
}

TEST(BlobArtTest, BlinkClosesToEightPercentEveryFourPointEightSeconds) {
    EXPECT_DOUBLE_EQ(BlobArt::openness(4.8 * 0.5), 1);
    EXPECT_NEAR(BlobArt::openness(4.8 * 0.986), 0.08, 1e-9);
    EXPECT_NEAR(BlobArt::openness(4.8 * 1.986), 0.08, 1e-9);
    EXPECT_GT(BlobArt::openness(4.8 * 0.979), 0.08);
    EXPECT_LT(BlobArt::openness(4.8 * 0.979), 1);
}

TEST(BlobArtTest, IdleEyesDartAndComeBack) {
    EXPECT_NEAR(BlobArt::saccade(5.6 * 0.2).x(), -0.8 * 1.4, 1e-9);
    EXPECT_NEAR(BlobArt::saccade(5.6 * 0.2).y(), -0.9 * 1.1, 1e-9);
    EXPECT_NEAR(BlobArt::saccade(5.6 * 0.9).x(), -1.0 * 1.4, 1e-9);
    EXPECT_NEAR(BlobArt::saccade(5.6 * 0.9999).x(), 0, 0.01);
}

TEST(BlobArtTest, TrayImageIsABlackBodyWithHolesForEyes) {
    const QImage image = BlobArt::templateImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(36, 32));
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2);
    // The image maps the 100-unit box by 16 / 62 points per unit at scale 2.
    const double s = 16.0 / 62 * 2;
    const auto pixelAt = [&](QPointF unit) {
        const QPointF shifted = unit * s + QPointF((9 - 50 * 16.0 / 62) * 2, -19 * s);
        return image.pixelColor(shifted.toPoint());
    };
    const QColor body = pixelAt(QPointF(50, 68));
    EXPECT_EQ(body.alpha(), 255);
    EXPECT_EQ(body.red(), 0);
    EXPECT_LT(pixelAt(BlobArt::leftEye().boundingRect().center()).alpha(), 60);
    EXPECT_LT(pixelAt(BlobArt::rightEye().boundingRect().center()).alpha(), 60);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

} // namespace
} // namespace quillbrook
