#include "gui/shell/NotchHover.h"

#include "support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillbrook {
namespace {

// The hover rules over a hand-driven clock: `expanded` follows the calls the rules make.
struct HoverFixture {
    test::ManualScheduler scheduler;
    NotchHover::Conditions conditions;
    bool pointerOnShape = false;
    std::vector<bool> calls;
    NotchHover hover{scheduler, [this] { return conditions; }, [this] { return pointerOnShape; },
                     [this](bool expand) {
                         calls.push_back(expand);
                         conditions.expanded = expand;
                         if (!expand)
                             hover.stopPolling();
                     }};

    void enter() {
        pointerOnShape = true;
        hover.entered();
    }
    void leave() {
        pointerOnShape = false;
        hover.exited();
    }
};

TEST(NotchHoverTest, OpensAfterTheHoverDelayUnlessThePointerLeavesFirst) {
    HoverFixture f;
    f.conditions.hoverDelay = 0.25;
    f.enter();
    f.scheduler.advance(0.249);
    EXPECT_TRUE(f.calls.empty());
    f.scheduler.advance(0.001);
    EXPECT_EQ(f.calls, std::vector<bool>{true});

    HoverFixture early;
    early.enter();
    early.scheduler.advance(0.2);
    early.leave();
    early.scheduler.advance(1);
    EXPECT_TRUE(early.calls.empty());
    EXPECT_FALSE(early.hover.hasPending());
}

// Closed with the pointer on the shape (Escape, a click on the bar): the crossing events of the
// shrinking window open nothing, and a stray leave reported while the pointer is still there does
// not count; really leaving and coming back opens it. Closed with the pointer elsewhere, the next
// arrival opens it as usual.
TEST(NotchHoverTest, ClosedUnderThePointerOpensAgainOnlyAfterThePointerLeft) {
    HoverFixture f;
    f.conditions.hoverDelay = 0.25;
    f.pointerOnShape = true;
    f.hover.closedUnderPointer();
    f.enter();
    f.scheduler.advance(1);
    EXPECT_TRUE(f.calls.empty());
    f.hover.exited(); // reported while the pointer is still on the shape
    f.enter();
    f.scheduler.advance(1);
    EXPECT_TRUE(f.calls.empty());
    f.leave();
    f.enter();
    f.scheduler.advance(0.25);
    EXPECT_EQ(f.calls, std::vector<bool>{true});

    HoverFixture elsewhere;
    elsewhere.hover.closedUnderPointer();
    elsewhere.enter();
    elsewhere.scheduler.advance(0.25);
    EXPECT_EQ(elsewhere.calls, std::vector<bool>{true});
}

TEST(NotchHoverTest, TheDelayIsWholeMillisecondsTruncated) {
    struct Case {
        double seconds;
        int milliseconds;
    };
    const Case cases[] = {{0.25, 250}, {0.0, 0}, {0.0019, 1}, {1.2345, 1234}, {-1, 0}, {5, 5000}};
    for (const Case& c : cases)
        EXPECT_EQ(NotchHover::delayMilliseconds(c.seconds), c.milliseconds) << c.seconds;

    HoverFixture f;
    f.conditions.hoverDelay = 0.0019;
    f.enter();
    f.scheduler.advance(0.001);
    EXPECT_EQ(f.calls, std::vector<bool>{true});
}

TEST(NotchHoverTest, WithoutOpenOnHoverNothingOpensOrCloses) {
    HoverFixture f;
    f.conditions.openOnHover = false;
    f.enter();
    f.scheduler.advance(5);
    EXPECT_TRUE(f.calls.empty());
    f.conditions.expanded = true;
    f.leave();
    f.scheduler.advance(5);
    EXPECT_TRUE(f.calls.empty());
}

TEST(NotchHoverTest, LeavingClosesAfter600MillisecondsUnlessThePointerComesBack) {
    HoverFixture f;
    f.conditions.expanded = true;
    f.hover.setPointerInside(true);
    f.leave();
    f.scheduler.advance(0.599);
    EXPECT_TRUE(f.calls.empty());
    f.scheduler.advance(0.001);
    EXPECT_EQ(f.calls, std::vector<bool>{false});

    HoverFixture back;
    back.conditions.expanded = true;
    back.hover.setPointerInside(true);
    back.leave();
    back.scheduler.advance(0.4);
    back.enter();
    back.scheduler.advance(2);
    EXPECT_TRUE(back.calls.empty());
    EXPECT_TRUE(back.hover.pointerInside());

    // An exit reported while the pointer is still on the shape (it moved between two views) is
    // not a leave.
    HoverFixture still;
    still.conditions.expanded = true;
    still.pointerOnShape = true;
    still.hover.exited();
    still.scheduler.advance(2);
    EXPECT_TRUE(still.calls.empty());
}

TEST(NotchHoverTest, HeldOpenPanelsDoNotCloseOnLeavingAndSaySoEachTime) {
    // Pinned, guided setup, a dialog or an unsaved connection form all hold the panel open; each
    // leave it refuses is told (the panel then says why), and one it honours is not.
    HoverFixture f;
    int told = 0;
    f.hover.setOnHeldOpen([&told] { ++told; });
    f.conditions.expanded = true;
    f.conditions.holdOpen = true;
    f.hover.setPointerInside(true);
    f.leave();
    f.scheduler.advance(5);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_FALSE(f.hover.pointerInside());
    EXPECT_EQ(told, 1);
    f.enter();
    f.leave();
    EXPECT_EQ(told, 2);
    f.conditions.holdOpen = false;
    f.enter();
    f.leave();
    f.scheduler.advance(1);
    EXPECT_EQ(f.calls, std::vector<bool>{false});
    EXPECT_EQ(told, 2);
}

TEST(NotchHoverTest, ThePollReportsChangesWhileOpenAndStopsWhenClosed) {
    // Opened from a menu with the pointer elsewhere: moving around outside closes nothing.
    HoverFixture f;
    f.conditions.expanded = true;
    f.hover.setPointerInside(false);
    f.hover.startPolling();
    f.scheduler.advance(3);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_TRUE(f.hover.isPolling());

    // The pointer arrives (no enter event: the shape moved under it), then leaves.
    f.pointerOnShape = true;
    f.scheduler.advance(0.1);
    EXPECT_TRUE(f.hover.pointerInside());
    f.pointerOnShape = false;
    f.scheduler.advance(0.1);
    EXPECT_FALSE(f.hover.pointerInside());
    EXPECT_TRUE(f.calls.empty());
    f.scheduler.advance(0.6);
    EXPECT_EQ(f.calls, std::vector<bool>{false});
    EXPECT_FALSE(f.hover.isPolling());
    EXPECT_EQ(f.scheduler.pendingCount(), 0u);

    // Closed by someone else: the next poll ends itself.
    HoverFixture g;
    g.conditions.expanded = true;
    g.hover.startPolling();
    g.conditions.expanded = false;
    g.scheduler.advance(0.1);
    EXPECT_FALSE(g.hover.isPolling());
    EXPECT_EQ(g.scheduler.pendingCount(), 0u);
}

TEST(NotchHoverTest, EnteringAnOpenPanelCancelsAPendingOpenAndDestructionCancelsAll) {
    test::ManualScheduler scheduler;
    {
        NotchHover::Conditions conditions;
        NotchHover hover(
            scheduler, [&] { return conditions; }, [] { return true; }, [](bool) { FAIL(); });
        hover.entered();
        hover.startPolling();
        EXPECT_EQ(scheduler.pendingCount(), 2u);
    }
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

} // namespace
} // namespace quillbrook
