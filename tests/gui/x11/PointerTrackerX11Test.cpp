#include "gui/mascot/PointerTracker.h"

#include "support/ManualScheduler.h"
#include "x11/X11Session.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

namespace quillbrook {
namespace {

using test::X11Session;

// On X11 the tracker hears movements from the server's raw motion events: no polling timer, and
// a movement anywhere on screen, over any window, is reported.
TEST(PointerTrackerX11Test, MovementsComeFromTheServerWithoutPolling) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    panel.setGeometry(800, 0, 320, 60);
    panel.show();
    X11Session::settle();

    test::ManualScheduler scheduler;
    std::vector<std::optional<QPointF>> reports;
    PointerTracker tracker(
        scheduler, [] { return currentDate(); },
        [&panel]() -> std::optional<QRect> { return panel.frameGeometry(); });
    tracker.start([&](std::optional<QPointF> point) { reports.push_back(point); });
    ASSERT_TRUE(tracker.isRunning());
    EXPECT_TRUE(tracker.eventDriven());

    // 84 points right of the panel's middle and 42 below the line 16 points under its top.
    X11Session::movePointer({960 + 84, 16 + 42});
    ASSERT_TRUE(X11Session::waitUntil([&] { return !reports.empty() && reports.back().has_value(); }));
    EXPECT_NEAR(reports.back()->x(), 0.2, 1e-9);
    EXPECT_NEAR(reports.back()->y(), 0.1, 1e-9);
    EXPECT_TRUE(tracker.clearPending());

    // At rest nothing is reported; far away, nothing is where the pointer is.
    const std::size_t before = reports.size();
    X11Session::settle(200);
    EXPECT_EQ(reports.size(), before);
    X11Session::movePointer({60, 1000});
    ASSERT_TRUE(
        X11Session::waitUntil([&] { return reports.size() > before && !reports.back().has_value(); }));

    tracker.stop();
    const std::size_t stopped = reports.size();
    X11Session::movePointer({960, 40});
    X11Session::settle(100);
    EXPECT_EQ(reports.size(), stopped);
}

} // namespace
} // namespace quillbrook
