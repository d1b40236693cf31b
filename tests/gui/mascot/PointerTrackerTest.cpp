#include "gui/mascot/PointerTracker.h"

#include "support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillbrook {
namespace {

using test::ManualScheduler;

class PointerTrackerTest : public ::testing::Test {
protected:
    PointerTrackerTest()
        : tracker(
              scheduler, [this] { return scheduler.now(); },
              [this]() -> std::optional<QRect> { return frame; }, [this] { return pointer; }) {}

    void startRecording() {
        tracker.start([this](std::optional<QPointF> point) { reports.push_back(point); });
    }

    ManualScheduler scheduler;
    std::optional<QRect> frame = QRect(500, 0, 920, 40);
    QPoint pointer{0, 0};
    std::vector<std::optional<QPointF>> reports;
    PointerTracker tracker;
};

TEST(PointerTrackerAreaTest, ReachIs672AcrossAnd420Down) {
    const QRect frame(500, 0, 920, 40); // centre x 960, reference line y 16
    const std::optional<QPointF> inside = PointerTracker::relativePoint(QPoint(960 + 671, 16 + 100), frame);
    ASSERT_TRUE(inside.has_value());
    EXPECT_DOUBLE_EQ(inside->x(), 1.0);
    EXPECT_DOUBLE_EQ(inside->y(), 100.0 / 420);
    EXPECT_FALSE(PointerTracker::relativePoint(QPoint(960 + 672, 16 + 100), frame).has_value());
    EXPECT_FALSE(PointerTracker::relativePoint(QPoint(960, 16 + 420), frame).has_value());
    const std::optional<QPointF> above = PointerTracker::relativePoint(QPoint(960 - 210, 16 - 42), frame);
    ASSERT_TRUE(above.has_value());
    EXPECT_DOUBLE_EQ(above->x(), -0.5);
    EXPECT_DOUBLE_EQ(above->y(), -0.1);
}

TEST_F(PointerTrackerTest, PollsOnlyWhileStartedAndKeepsTheFirstCallback) {
    EXPECT_FALSE(tracker.isRunning());
    startRecording();
    EXPECT_TRUE(tracker.isRunning());
    std::vector<std::optional<QPointF>> other;
    tracker.start([&other](std::optional<QPointF> point) { other.push_back(point); });
    scheduler.advance(1);
    pointer = QPoint(960, 116);
    tracker.poll();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(other.empty());
    tracker.stop();
    EXPECT_FALSE(tracker.isRunning());
    EXPECT_FALSE(tracker.clearPending());
}

TEST_F(PointerTrackerTest, AnUnmovedPointerIsNoMovement) {
    startRecording();
    scheduler.advance(1);
    pointer = QPoint(960, 116);
    tracker.poll();
    scheduler.advance(0.5);
    tracker.poll();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PointerTrackerTest, SamplesAreAtLeastAThirtiethOfASecondApart) {
    startRecording();
    scheduler.advance(1);
    tracker.sample(QPoint(960, 116));
    scheduler.advance(0.02);
    tracker.sample(QPoint(970, 116));
    EXPECT_EQ(reports.size(), 1u);
    scheduler.advance(0.02);
    tracker.sample(QPoint(980, 116));
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(PointerTrackerTest, TwoQuietSecondsReportNothing) {
    startRecording();
    scheduler.advance(1);
    tracker.sample(QPoint(960, 116));
    scheduler.advance(1.5);
    tracker.sample(QPoint(970, 116)); // a later movement restarts the two seconds
    scheduler.advance(1.9);
    ASSERT_EQ(reports.size(), 2u);
    scheduler.advance(0.2);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FALSE(reports.back().has_value());
}

TEST_F(PointerTrackerTest, OutsideReportsNothingAtOnceAndLeavesTheClearRunning) {
    startRecording();
    scheduler.advance(1);
    tracker.sample(QPoint(960, 116));
    scheduler.advance(0.5);
    tracker.sample(QPoint(0, 900));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports.back().has_value());
    EXPECT_TRUE(tracker.clearPending());
}

TEST_F(PointerTrackerTest, WithoutAPanelNothingIsReported) {
    frame.reset();
    startRecording();
    scheduler.advance(1);
    tracker.sample(QPoint(960, 116));
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace quillbrook
