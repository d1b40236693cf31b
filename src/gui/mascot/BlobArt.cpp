/*
 * Computes and paints one frame of the mascot from a clock value, a pose and a look direction. The
 * motion functions keep no state between calls: each turns the clock into a phase, so equal times
 * give equal frames and frames may be skipped freely. draw() combines them as nested painter
 * transforms, the body first and then each eye within the body's frame, so the eyes breathe and
 * bob with it. templateImage() runs the same drawing once at a fixed time.
 */
#include "gui/mascot/BlobArt.h"

#include "gui/mascot/BlobOutline.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace quillbrook {
namespace blob_art_detail {

double fractional(double value) {
    return value - std::floor(value);
}

// A triangle wave between 0 and 1 with a period of 2.
double tri(double u) {
    const double r = std::fmod(u, 2.0);
    return r < 1 ? r : 2 - r;
}

// Zero slope at both ends, so the triangle wave turns round without a jerk: 0.25 gives about
// 0.156.
double smooth(double v) {
    return v * v * (3 - 2 * v);
}

const QString kBody = QStringLiteral("M76.27 43.41C82.45 64.58 79.39 69.8 56.97 76.35C34.55 82.9 29.16 80.14 "
                                     "22.98 58.97C16.8 37.8 19.86 32.58 42.28 "
                                     "26.03C64.7 19.48 70.08 22.24 76.27 43.41Z");
const QString kLeftEye = QStringLiteral("M42.26 47.53C42.5 52.25 42.11 53.08 39.63 53.21C37.14 53.33 36.68 "
                                        "52.55 36.44 47.83C36.2 43.11 36.58 42.28 39.06 "
                                        "42.15C41.55 42.02 42.01 42.81 42.26 47.53Z");
const QString kRightEye = QStringLiteral("M64.53 46.79C64.62 52.15 64.14 53.07 61.23 53.12C58.33 53.17 57.82 "
                                         "52.26 57.73 46.9C57.64 41.53 58.12 40.61 61.03 "
                                         "40.56C63.93 40.52 64.44 41.42 64.53 46.79Z");

} // namespace blob_art_detail

QColor BlobArt::body() {
    return QColor(198, 219, 231);
}
QColor BlobArt::ink() {
    return QColor(6, 17, 23);
}

const QPainterPath& BlobArt::bodyPath() {
    static const QPainterPath path = BlobOutline::parse(blob_art_detail::kBody);
    return path;
}

const QPainterPath& BlobArt::leftEye() {
    static const QPainterPath path = BlobOutline::parse(blob_art_detail::kLeftEye);
    return path;
}

const QPainterPath& BlobArt::rightEye() {
    static const QPainterPath path = BlobOutline::parse(blob_art_detail::kRightEye);
    return path;
}

// A full breath takes 5.6 seconds, twice the divisor, as the wave's period is 2. At 2.8 seconds
// the body is widest and flattest, 1.022 by 0.982.
QPointF BlobArt::breathingScale(double t) {
    const double b = blob_art_detail::smooth(blob_art_detail::tri(std::max(t, 0.0) / 2.8));
    return {1 + 0.022 * b, 1 - 0.018 * b};
}

double BlobArt::bob(double t) {
    return blob_art_detail::smooth(blob_art_detail::tri(std::max(t, 0.0) / 3.4)) * 1.1;
}

int BlobArt::jitterIndex(double t) {
    // Each step lasts 0.028 seconds: a clock of 0.06 gives a phase of about 2.14, so index 2. The
    // clamp keeps the index inside the four-entry tables whatever the rounding.
    const double phase = std::fmod(std::max(t, 0.0), 0.112) / 0.112 * 4;
    return std::clamp(static_cast<int>(std::floor(phase)), 0, 3);
}

QPointF BlobArt::jitter(double t, double shake) {
    static constexpr std::array<double, 4> a = {0.62, -0.7, 0.38, -0.44};
    static constexpr std::array<double, 4> c = {-0.34, 0.22, 0.66, -0.6};
    const auto i = static_cast<std::size_t>(jitterIndex(t));
    return {shake * a[i], shake * c[i]};
}

double BlobArt::openness(double t) {
    const double f = blob_art_detail::fractional(std::max(t, 0.0) / 4.8);
    if (f < 0.972)
        return 1;
    // Closing and reopening take about 0.067 seconds each and meet at 0.08. Halfway through
    // closing, at 0.979 of the cycle, u is 0.5 and the eye is still 0.77 open.
    if (f < 0.986) {
        const double u = (f - 0.972) / 0.014;
        return 1 - 0.92 * u * u;
    }
    const double u = 1 - (f - 0.986) / 0.014;
    return 1 - 0.92 * u * u;
}

QPointF BlobArt::saccade(double t) {
    static constexpr std::array<double, 5> starts = {0.15, 0.31, 0.47, 0.63, 0.79};
    static const std::array<QPointF, 5> points = {QPointF(-0.8, -0.9), QPointF(1.0, 0.1),
                                                  QPointF(-0.15, 0.85), QPointF(0.75, -0.8),
                                                  QPointF(-1.0, -0.15)};
    const double f = blob_art_detail::fractional(std::max(t, 0.0) / 5.6);
    QPointF p(0, 0);
    // Replays the cycle's darts up to now: a finished one has k = 1 and lands exactly on its
    // point, the current one blends from there. At f = 0.3175 the second is half done, giving
    // (0.1, -0.4) before the final scaling.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (f < starts[i])
            break;
        const double k = std::min((f - starts[i]) / 0.015, 1.0);
        p += (points[i] - p) * k;
    }
    // The next cycle starts from (0, 0), so the eyes slide back there first instead of jumping.
    if (f > 0.985)
        p *= 1 - (f - 0.985) / 0.015;
    return {p.x() * 1.4, p.y() * 1.1};
}

QPointF BlobArt::gaze(double t, QPointF look) {
    if (look.x() == 0 && look.y() == 0)
        return saccade(t);
    return {look.x() * 2.6, look.y() * 2.2};
}

void BlobArt::draw(QPainter& painter, double time, const BlobPose& pose, QPointF look, bool templateImage,
                   double hop) {
    const double t = std::max(time, 0.0);
    const QPointF scale = breathingScale(t);
    const QPointF shake = jitter(t, pose.shake);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Applied outside the scaling, so breathing doesn't stretch these offsets. Painter y grows
    // downwards: subtracting the bob and the hop lifts the blob.
    painter.translate(shake.x(), shake.y() + pose.bdy - bob(t) - hop);
    painter.translate(50, 50);
    painter.scale(scale.x(), scale.y());
    painter.translate(-50, -50);
    painter.fillPath(bodyPath(), templateImage ? QColor(Qt::black) : body());

    const double open = openness(t);
    const QPointF eyesAt = gaze(t, look);
    painter.save();
    // Erases what the eye covers from the body already painted, so the colour below matters only
    // for being opaque.
    if (templateImage)
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.translate(eyesAt);
    const QColor eyeColor = templateImage ? QColor(Qt::black) : ink();
    for (const int side : {-1, 1}) {
        // 0 for the left eye and 1 for the right, so the pose fields ending in 2 alter the right
        // eye alone.
        const double w = (side + 1) / 2.0;
        const QPainterPath& eye = side < 0 ? leftEye() : rightEye();
        const QPointF centre = eye.boundingRect().center();
        painter.save();
        painter.translate(pose.edx * side, pose.edy + pose.edy2 * w);
        // Turning and scaling about the eye's own centre lets a blink close towards its middle.
        painter.translate(centre);
        painter.rotate(side * (pose.tilt + pose.tilt2 * w));
        painter.scale(pose.esx + pose.esx2 * w, open * (pose.esy + pose.esy2 * w));
        painter.translate(-centre);
        painter.fillPath(eye, eyeColor);
        painter.restore();
    }
    painter.restore();
    painter.restore();
}

QImage BlobArt::templateImage() {
    constexpr double kScale = 2;
    constexpr double kWidth = 18;
    constexpr double kHeight = 16;
    QImage image(static_cast<int>(kWidth * kScale), static_cast<int>(kHeight * kScale),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    // Set before the painter opens, so the drawing below is measured in points, not pixels.
    image.setDevicePixelRatio(kScale);
    QPainter painter(&image);
    if (!painter.isActive())
        return {};
    // Fits box rows 19 to 81 into the 16 points of height, with column 50 at the middle of the
    // width.
    const double s = kHeight / 62;
    painter.translate(kWidth / 2 - 50 * s, -19 * s);
    painter.scale(s, s);
    // At 0.5 seconds the eyes are fully open and the first dart has not begun, so they sit
    // centred.
    draw(painter, 0.5, BlobPose::idle(), QPointF(0, 0), true, 0);
    painter.end();
    return image;
}

} // namespace quillbrook
