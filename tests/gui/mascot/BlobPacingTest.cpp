#include "gui/mascot/BlobPacing.h"
#include "gui/design/AnimationTimeline.h"
#include "gui/mascot/BlobView.h"
#include "gui/mascot/MascotWing.h"

#include "app/mascot/MascotController.h"
#include "support/ManualScheduler.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace quillbrook {
namespace {

using test::ManualScheduler;

// The collapsed bar's wing: 75 × 26 points.
const QSize kWing(75, 26);

QImage render(BlobView& view, Date at) {
    QImage image(kWing, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    view.drawFrame(painter, QSizeF(kWing), at);
    return image;
}

// The largest difference of one colour channel between two frames, 0…255.
int difference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(left[x]) - qRed(right[x])),
                                std::abs(qGreen(left[x]) - qGreen(right[x])),
                                std::abs(qBlue(left[x]) - qBlue(right[x]))});
        }
    }
    return largest;
}

// While only breathing and bobbing move, a held frame may lag the live one by what a fraction of
// a pixel's movement changes at the edges; a blink, a dart or a mood shows far more.
constexpr int kBreathingTolerance = 26;

TEST(BlobPacingTest, RestingFramesAreFewAndEveryChangeStartsFullRate) {
    BlobPacing::Frame rest;
    rest.clock = 1.0; // between the first dart (0.84 s) and the second (1.736 s), no blink
    const double next = BlobPacing::nextFrame(rest);
    EXPECT_NEAR(next - rest.clock, BlobPacing::kRestSeconds, 1e-9);

    struct Case {
        const char* what;
        std::function<void(BlobPacing::Frame&)> change;
    };
    const Case moving[] = {
        {"waving", [](BlobPacing::Frame& f) { f.waving = true; }},
        {"easing to a mood", [](BlobPacing::Frame& f) { f.target = BlobPose::target(MascotMood::happy); }},
        {"jitter of an anxious pose",
         [](BlobPacing::Frame& f) { f.pose = f.target = BlobPose::target(MascotMood::anxious); }},
        {"gaze easing to the pointer", [](BlobPacing::Frame& f) { f.pointer = QPointF(0.5, 0.2); }},
        {"gaze easing back", [](BlobPacing::Frame& f) { f.look = QPointF(0.1, 0); }},
        {"inside a blink", [](BlobPacing::Frame& f) { f.clock = 4.8 * 0.98; }},
        {"inside a dart", [](BlobPacing::Frame& f) { f.clock = 5.6 * 0.155; }},
    };
    for (const Case& c : moving) {
        BlobPacing::Frame frame;
        frame.clock = 1.0;
        c.change(frame);
        EXPECT_TRUE(BlobPacing::moving(frame)) << c.what;
        EXPECT_NEAR(BlobPacing::nextFrame(frame) - BlobPacing::tickClock(BlobPacing::tick(frame.clock)),
                    BlobPacing::kFrameSeconds, 1e-9)
            << c.what;
    }

    // Resting just before a blink or a dart wakes for its first tick.
    BlobPacing::Frame beforeBlink;
    beforeBlink.clock = BlobPacing::tickClock(BlobPacing::tick(4.8 * 0.972) - 2);
    EXPECT_NEAR(BlobPacing::nextFrame(beforeBlink), BlobPacing::tickClock(BlobPacing::tick(4.8 * 0.972) + 1),
                1e-9);
    BlobPacing::Frame beforeDart;
    beforeDart.clock = 5.6 * 0.31 - 0.1;
    EXPECT_TRUE(BlobPacing::darting(5.6 * 0.31, BlobPacing::nextFrame(beforeDart)));
    // A gaze on the pointer does not dart: that wait is the resting one.
    beforeDart.look = QPointF(0.3, 0.3);
    beforeDart.pointer = QPointF(0.3, 0.3);
    EXPECT_NEAR(BlobPacing::nextFrame(beforeDart) - beforeDart.clock, BlobPacing::kRestSeconds, 1.0 / 30);
}

// A view that draws only the frames it asks for shows, at every tick of 30 a second, the frame a
// view drawing every tick shows: exactly when it draws, and within a fraction of a pixel's
// breathing in between. The run goes through blinks, darts, the pointer coming and going, two
// moods, a wave and a jitter.
TEST(BlobPacingTest, PacedFramesAreTheFramesOfAViewDrawingEveryTick) {
    ManualScheduler scheduler;
    const Date start = scheduler.now();
    Date now = start;
    const std::function<Date()> clock = [&now] { return now; };
    MascotController mascot(scheduler, clock);
    BlobView everyTick(mascot, scheduler, clock);
    BlobView paced(mascot, scheduler, clock);

    // What happens between two ticks, by tick index.
    const std::map<int, std::function<void()>> events{
        {60, [&] { mascot.setLook(QPointF(0.6, -0.4)); }},
        {75, [&] { mascot.setLook(QPointF(-0.2, 0.3)); }},
        {120, [&] { mascot.setLook(std::nullopt); }},
        {150, [&] { mascot.setMood(MascotMood::happy); }},
        {210, [&] { mascot.setMood(MascotMood::neutral); }},
        {250, [&] { mascot.announce({"Deployed"}); }},
        {340, [&] { mascot.setMood(MascotMood::anxious); }},
        {370, [&] { mascot.setMood(MascotMood::neutral); }},
    };
    constexpr int kTicks = 30 * 17;
    QImage shown;
    QImage naive; // a view that simply draws five frames a second
    int drawn = 0;
    int restingDrawn = 0;
    int worstHeld = 0;
    int worstNaive = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        const Date at = start + Seconds(BlobPacing::tickClock(tick));
        scheduler.advance((at - scheduler.now()).count());
        now = at;
        const QImage live = render(everyTick, at);
        if (shown.isNull() || at >= paced.nextFrameDue()) {
            shown = render(paced, at);
            ++drawn;
            // 15 s…16.5 s: long settled, no blink, one dart (15.62 s).
            if (tick >= 450 && tick < 495)
                ++restingDrawn;
            ASSERT_EQ(difference(shown, live), 0) << "tick " << tick;
        }
        worstHeld = std::max(worstHeld, difference(shown, live));
        if (tick % 6 == 0)
            naive = live;
        worstNaive = std::max(worstNaive, difference(naive, live));

        if (const auto event = events.find(tick); event != events.end()) {
            now = at + Seconds(BlobPacing::kFrameSeconds / 2);
            scheduler.advance((now - scheduler.now()).count());
            event->second();
        }
    }
    EXPECT_LE(worstHeld, kBreathingTolerance);
    // The comparison can tell: five frames a second miss blinks and darts.
    EXPECT_GT(worstNaive, kBreathingTolerance);
    // At rest a handful of frames a second (two, and the dart's four), not thirty.
    EXPECT_LE(restingDrawn, 14);
    EXPECT_LT(drawn, kTicks);
}

TEST(BlobPacingTest, ATimelineSleepsUntilTheDueFrameAndHoldsStillWhileSuspended) {
    ManualScheduler scheduler;
    Date now = scheduler.now();
    const std::function<Date()> clock = [&now] { return now; };
    MascotController mascot(scheduler, clock);
    MascotWing wing(mascot, scheduler, clock, 75);
    wing.show();
    const AnimationTimeline& timeline = wing.blob()->timeline();
    EXPECT_TRUE(timeline.paced());
    EXPECT_TRUE(timeline.isActive());
    // Drawn once at rest: the timer sleeps until the next frame, not one tick.
    QImage image(kWing, QImage::Format_ARGB32_Premultiplied);
    now = now + Seconds(1.0);
    wing.blob()->render(&image);
    EXPECT_GE(timeline.pendingMilliseconds(), 150);
    // A change wakes it for the next tick.
    mascot.setMood(MascotMood::happy);
    EXPECT_LE(timeline.pendingMilliseconds(), 34);

    AnimationTimeline::setSuspended(true);
    EXPECT_FALSE(timeline.isActive());
    mascot.setMood(MascotMood::sad); // no wake while suspended
    EXPECT_FALSE(timeline.isActive());
    AnimationTimeline::setSuspended(false);
    EXPECT_TRUE(timeline.isActive());
    wing.hide();
    EXPECT_FALSE(timeline.isActive());
}

} // namespace
} // namespace quillbrook
