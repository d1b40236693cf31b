#include "gui/design/AnimationTimeline.h"
#include "gui/mascot/BlobView.h"
#include "gui/mascot/MascotWing.h"
#include "gui/mascot/NotchAlertMotion.h"
#include "gui/mascot/NotchAlertView.h"
#include "gui/mascot/PointerTracker.h"

#include "app/design/Palette.h"
#include "app/mascot/MascotController.h"
#include "support/ManualScheduler.h"

#include <QTest>
#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using test::ManualScheduler;

class MascotViewsTest : public ::testing::Test {
protected:
    ManualScheduler scheduler;
    std::function<Date()> clock = [this] { return scheduler.now(); };
    MascotController mascot{scheduler, clock};
};

TEST_F(MascotViewsTest, WingKeepsTheRestingPlaceInsideItsWidth) {
    EXPECT_DOUBLE_EQ(MascotWing::range(20), 0);
    EXPECT_DOUBLE_EQ(MascotWing::range(100), 74);
    mascot.setRestingX(60);
    MascotWing wing(mascot, scheduler, clock, 100);
    wing.setWingWidth(40); // not on screen: nothing changes yet
    EXPECT_DOUBLE_EQ(mascot.restingX(), 60);
    wing.setWingWidth(100);
    wing.show();
    EXPECT_DOUBLE_EQ(mascot.range(), 74);
    EXPECT_DOUBLE_EQ(mascot.restingX(), 60);
    wing.setWingWidth(40);
    EXPECT_DOUBLE_EQ(mascot.range(), 14);
    EXPECT_DOUBLE_EQ(mascot.restingX(), 14);
    EXPECT_EQ(wing.blob()->size(), QSize(40, 26));
}

TEST_F(MascotViewsTest, NarrowWingGivesNoRoom) {
    MascotWing wing(mascot, scheduler, clock, 20);
    wing.show();
    EXPECT_DOUBLE_EQ(mascot.range(), 0);
    EXPECT_DOUBLE_EQ(mascot.restingX(), 0);
}

TEST_F(MascotViewsTest, HiddenBlobHasNoTimerAndNoTracker) {
    QWidget panel;
    panel.resize(200, 40);
    auto* blob = new BlobView(mascot, scheduler, clock, &panel);
    blob->setGeometry(0, 0, 100, 26);
    EXPECT_FALSE(blob->timeline().isActive());
    EXPECT_FALSE(blob->tracker().isRunning());
    panel.show();
    EXPECT_TRUE(blob->timeline().isActive());
    EXPECT_TRUE(blob->tracker().isRunning());
    panel.hide();
    EXPECT_FALSE(blob->timeline().isActive());
    EXPECT_FALSE(blob->tracker().isRunning());
    panel.show();
    blob->hide();
    EXPECT_FALSE(blob->timeline().isActive());
    EXPECT_FALSE(blob->tracker().isRunning());
}

TEST_F(MascotViewsTest, BlobFrameGeometryAndHop) {
    // 26 points high: scale 26 / 88; the body's 64 units start 2 points in, plus the resting place.
    const double s = 26.0 / 88;
    const QTransform transform = BlobView::frameTransform(QSizeF(100, 26), 10);
    EXPECT_NEAR(transform.map(QPointF(18, 18)).x(), 12, 1e-9);
    EXPECT_NEAR(transform.m11(), s, 1e-12);
    // No room: the resting place is cut back to what the width allows.
    EXPECT_NEAR(BlobView::frameTransform(QSizeF(30, 26), 50).map(QPointF(18, 0)).x(), 30 - 64 * s + 2, 1e-9);
    EXPECT_NEAR(BlobView::frameTransform(QSizeF(10, 26), 50).map(QPointF(18, 0)).x(), 2, 1e-9);
    EXPECT_DOUBLE_EQ(BlobView::hop(scheduler.now(), false), 0);
    const Date at = dateFromReferenceSeconds(M_PI / 24); // sin(12 T) = 1
    EXPECT_NEAR(BlobView::hop(at, true), 6, 1e-6);
}

TEST_F(MascotViewsTest, BlobWritesThePointerIntoTheLookOnlyWhenItChanges) {
    QWidget panel;
    panel.setGeometry(500, 0, 920, 40);
    auto* blob = new BlobView(mascot, scheduler, clock, &panel);
    panel.show();
    int changes = 0;
    QObject::connect(&mascot, &MascotController::changed, [&changes] { ++changes; });
    scheduler.advance(1);
    const_cast<PointerTracker&>(blob->tracker()).sample(panel.frameGeometry().center() + QPoint(0, 100));
    ASSERT_TRUE(mascot.look().has_value());
    EXPECT_EQ(changes, 1);
    scheduler.advance(2.1); // the clear reports nothing
    EXPECT_FALSE(mascot.look().has_value());
    EXPECT_EQ(changes, 2);
}

TEST(NotchAlertMotionTest, FittingTextSlidesToTheMiddle) {
    const NotchAlertMotion motion(200, 96); // 100 points with the margin
    EXPECT_DOUBLE_EQ(motion.available(), 188);
    EXPECT_TRUE(motion.fits());
    EXPECT_DOUBLE_EQ(motion.offset(0), 188);
    EXPECT_DOUBLE_EQ(motion.offset(0.25), 116);
    EXPECT_DOUBLE_EQ(motion.offset(0.5), 44);
    EXPECT_DOUBLE_EQ(motion.offset(3), 44);
    EXPECT_GT(motion.offset(-1), 188); // not yet shown: beyond the right edge
    EXPECT_FALSE(motion.settled(0.49));
    EXPECT_TRUE(motion.settled(0.5));
}

TEST(NotchAlertMotionTest, LongTextScrollsThroughOnce) {
    const NotchAlertMotion motion(200, 181); // 185 points: more than 188 − 8
    EXPECT_FALSE(motion.fits());
    EXPECT_DOUBLE_EQ(motion.offset(0), 188);
    EXPECT_DOUBLE_EQ(motion.offset(-2), 188);
    EXPECT_NEAR(motion.offset(5.7 / 2), (188 - 185) / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(motion.offset(5.7), -185);
    EXPECT_DOUBLE_EQ(motion.offset(9), -185);
    EXPECT_TRUE(NotchAlertMotion(200, 176).fits()); // exactly 180 fits
}

TEST(NotchAlertMotionTest, NarrowViewStillGivesTwentyPoints) {
    EXPECT_DOUBLE_EQ(NotchAlertMotion(10, 50).available(), 20);
}

TEST_F(MascotViewsTest, NotchColoursAreFixed) {
    // The tones' dark colours at full opacity, whatever the appearance (compared as drawn, 8 bits).
    EXPECT_EQ(NotchAlertView::color(Tone::success).rgba(), qRgb(115, 224, 153));
    EXPECT_EQ(NotchAlertView::color(Tone::warning).rgba(), qRgb(255, 179, 77));
    EXPECT_EQ(NotchAlertView::color(Tone::failure).rgba(), qRgb(255, 128, 120));
    EXPECT_EQ(NotchAlertView::color(Tone::neutral), QColor::fromRgbF(1, 1, 1, 0.92f));
    Palette::setAccentChoice(AccentChoice::blue);
    EXPECT_EQ(NotchAlertView::color(Tone::accent), Accent::onNotch(AccentChoice::blue));
    Palette::setAccentChoice(AccentChoice::mint);
}

TEST_F(MascotViewsTest, SettledAlertStopsAskingForFrames) {
    NotchAlertView view({"Build passed", Tone::success, scheduler.now() - Seconds(3)}, 240, clock);
    view.show();
    EXPECT_TRUE(view.timeline().isActive()); // fading in
    QTest::qWait(static_cast<int>(NotchAlertView::kFadeSeconds * 1000) + 50);
    view.repaint();
    EXPECT_FALSE(view.timeline().isActive());
    view.setAlert({"Deploy failed", Tone::failure, scheduler.now()}); // a new alert moves again
    EXPECT_TRUE(view.timeline().isActive());
}

TEST_F(MascotViewsTest, AlertRedrawsOnlyWhileVisibleAndMoving) {
    NotchAlert alert{"Deploy failed on main", Tone::failure, scheduler.now()};
    NotchAlertView view(alert, 240, clock);
    EXPECT_FALSE(view.timeline().isActive());
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Deploy failed on main"));
    view.show();
    EXPECT_TRUE(view.timeline().isActive());
    EXPECT_DOUBLE_EQ(view.currentOffset(), view.motion().available());
    scheduler.advance(1);
    view.repaint();
    EXPECT_DOUBLE_EQ(view.currentOffset(), (view.motion().available() - view.motion().textWidth()) / 2);
    view.hide();
    EXPECT_FALSE(view.timeline().isActive());
    // A new alert starts its slide anew.
    view.setAlert({"Build passed", Tone::success, scheduler.now()});
    EXPECT_DOUBLE_EQ(view.currentOffset(), view.motion().available());
}

} // namespace
} // namespace quillbrook
