// The tab bar under a real pointer: a drag moved with XTest reorders while the button is held,
// and a release outside the panel ends the drag with the order as it stood.

#include "X11Session.h"

#include "gui/navigation/TabBar.h"
#include "gui/navigation/TabStrip.h"
#include "support/ModelHarness.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

using test::X11Session;

void button(bool press) {
    xcb_test_fake_input(X11Session::connection(), press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1,
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(X11Session::connection());
    X11Session::settle();
}

// Moves the pointer in small steps, as a hand does, so every entry on the way is entered.
void glide(QPoint from, QPoint to) {
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step)
        X11Session::movePointer(from + (to - from) * step / kSteps);
}

std::vector<std::string> ids(const std::vector<Tab>& tabs) {
    std::vector<std::string> result;
    for (const Tab& tab : tabs)
        result.push_back(tab.id());
    return result;
}

TEST(TabBarX11Test, PointerDragReordersAndReleaseOutsideEndsIt) {
    if (!X11Session::available())
        GTEST_SKIP() << "no X display";
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    TabBar bar(harness.root());
    bar.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    bar.setGeometry(100, 100, 880, bar.sizeHint().height());
    bar.show();
    ASSERT_TRUE(X11Session::waitUntil([&] { return bar.isVisible() && bar.windowHandle()->isExposed(); }));
    X11Session::settle(100);
    TabStrip& strip = bar.strip();
    const auto global = [&](QPointF point) { return strip.mapToGlobal(point.toPoint()); };

    // Drag Tools (sixth) over Deploys and GitHub; the order follows the pointer.
    const QPoint tools = global(strip.entryRect(5).center());
    X11Session::movePointer(tools);
    button(true);
    glide(tools, global(strip.entryRect(1).center()));
    EXPECT_EQ(strip.draggedTab(), Tab::of(Section::tools));
    EXPECT_EQ(ids(model.visibleTabs()), (std::vector<std::string>{"Overview", "Tools", "GitHub", "Deploys",
                                                                  "Focus", "Notes", "Settings"}));

    // Released far below the bar: nothing more moves, the dimming ends.
    glide(global(strip.entryRect(1).center()), QPoint(700, 700));
    button(false);
    EXPECT_TRUE(X11Session::waitUntil([&] { return !strip.draggedTab(); }));
    EXPECT_EQ(ids(model.visibleTabs())[1], "Tools");
    EXPECT_EQ(model.section(), Section::overview);

    // A plain click still selects.
    X11Session::click(global(strip.entryRect(3).center()));
    EXPECT_EQ(model.section(), Section::deployments);
}

// The panel closed under a drag (the overlay off, so the window went away): the release reaches
// another window. Hovering over the tabs once they are back reorders and stores nothing.
TEST(TabBarX11Test, ADragWhoseReleaseWasLostEndsAndHoveringMovesNothing) {
    if (!X11Session::available())
        GTEST_SKIP() << "no X display";
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    TabBar bar(harness.root());
    bar.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    bar.setGeometry(100, 100, 880, bar.sizeHint().height());
    bar.show();
    ASSERT_TRUE(X11Session::waitUntil([&] { return bar.isVisible() && bar.windowHandle()->isExposed(); }));
    X11Session::settle(100);
    TabStrip& strip = bar.strip();
    const auto global = [&](QPointF point) { return strip.mapToGlobal(point.toPoint()); };

    const QPoint notes = global(strip.entryRect(4).center());
    X11Session::movePointer(notes);
    button(true);
    glide(notes, notes + QPoint(-30, 0));
    ASSERT_TRUE(strip.draggedTab());
    const std::vector<std::string> dragged = ids(model.visibleTabs());
    bar.hide(); // the panel goes while the button is held
    X11Session::settle();
    button(false);
    EXPECT_FALSE(strip.draggedTab());

    bar.show();
    ASSERT_TRUE(X11Session::waitUntil([&] { return bar.windowHandle()->isExposed(); }));
    X11Session::settle(100);
    glide(global(strip.entryRect(0).center()), global(strip.entryRect(6).center()));
    glide(global(strip.entryRect(6).center()), global(strip.entryRect(0).center()));
    EXPECT_EQ(ids(model.visibleTabs()), dragged);
    EXPECT_FALSE(strip.draggedTab());
}

} // namespace
} // namespace quillbrook
