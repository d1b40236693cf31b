#include "gui/shell/CompactBarPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillbrook {
namespace {

using Dot = CompactBarPresenter::Dot;
using State = CompactBarPresenter::State;

TEST(CompactBarPresenterTest, TheDotTakesTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        State state;
        Dot dot;
    };
    State failure;
    failure.hasFailureEvent = true;
    failure.needsAttention = true;
    failure.isConnected = true;
    State connection;
    connection.connectionError = true;
    connection.isConnected = true;
    State vercel;
    vercel.vercelError = true;
    State attention;
    attention.needsAttention = true;
    attention.isConnected = true;
    State connected;
    connected.isConnected = true;
    const Case cases[] = {
        {"an event comes before a pending attention", failure, Dot::failure},
        {"a GitHub error", connection, Dot::failure},
        {"a Vercel error", vercel, Dot::failure},
        {"attention without failures", attention, Dot::attention},
        {"connected with nothing to report", connected, Dot::connected},
        {"nothing connected", State{}, Dot::idle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompactBarPresenter::dot(c.state), c.dot) << c.name;
}

TEST(CompactBarPresenterTest, TextsOfTheBar) {
    State state;
    state.projectName = "Acme & Co <b>";
    state.statusLabel = "All clear";
    state.compactLabel = "12:05";
    state.attentionText = "1 failed run";
    state.language = "en";
    // Collapsed, the tooltip names the project and what needs attention; open, it offers to collapse.
    EXPECT_EQ(CompactBarPresenter::toolTip(state), "Acme & Co <b> · 1 failed run");
    EXPECT_EQ(CompactBarPresenter::accessibleName(state), "Quillbrook, Acme & Co <b>, All clear");
    EXPECT_EQ(CompactBarPresenter::label(state), "12:05");
    // A name that opens a right-to-left override keeps it to itself: our words after it stay ours.
    state.projectName = "\u202Eevil.exe";
    EXPECT_EQ(CompactBarPresenter::toolTip(state), "\u2068\u202Eevil.exe\u202C\u2069 · 1 failed run");
    EXPECT_EQ(CompactBarPresenter::accessibleName(state),
              "Quillbrook, \u2068\u202Eevil.exe\u202C\u2069, All clear");
    state.expanded = true;
    EXPECT_EQ(CompactBarPresenter::toolTip(state), "Collapse Quillbrook");
    state.language = "es";
    EXPECT_NE(CompactBarPresenter::toolTip(state), "Collapse Quillbrook");

    // An alert takes the place of the dot and the label in every style.
    EXPECT_TRUE(CompactBarPresenter::showsStatus(state));
    state.hasAlert = true;
    EXPECT_FALSE(CompactBarPresenter::showsStatus(state));
}

// While a focus session runs or waits, the bar shows its timer and its name says so rather than
// the status ("Idle") the timer has replaced.
TEST(CompactBarPresenterTest, TheNameSaysTheFocusTimerTheBarShows) {
    struct Case {
        const char* timer;
        bool paused;
        const char* name;
    };
    const Case cases[] = {
        {"", false, "Quillbrook, Web, Idle"},
        {"03:37", false, "Quillbrook, Web, focus session 03:37 left"},
        {"12:00", true, "Quillbrook, Web, focus session paused at 12:00"},
    };
    for (const Case& c : cases) {
        State state;
        state.projectName = "Web";
        state.statusLabel = "Idle";
        state.focusTimer = c.timer;
        state.focusPaused = c.paused;
        state.language = "en";
        EXPECT_EQ(CompactBarPresenter::accessibleName(state), c.name);
    }
}

TEST(CompactBarPresenterTest, SizesFollowTheOpenState) {
    EXPECT_EQ(CompactBarPresenter::padding(false), 6);
    EXPECT_EQ(CompactBarPresenter::padding(true), 22);
    EXPECT_EQ(CompactBarPresenter::mascotWidth(false), 75);
    EXPECT_EQ(CompactBarPresenter::mascotWidth(true), 34);
    EXPECT_EQ(CompactBarPresenter::alertWidth(false), 75);
    EXPECT_EQ(CompactBarPresenter::alertWidth(true), 260);
}

// The collapsed bar is 274 points wide without a camera housing: 262 inside its padding around a
// 100-point gap, so 81 a side.
TEST(CompactBarPresenterTest, WingsShareTheBarByWhatTheyHold) {
    using Wings = CompactBarPresenter::Wings;
    struct Case {
        const char* name;
        double inner;
        double camera;
        double left;
        double right;
        Wings wings;
    };
    const Case cases[] = {
        {"both fit: equal halves", 262, 100, 75, 40, {81, 81}},
        {"both exactly fill their halves", 262, 100, 81, 81, {81, 81}},
        // "my-saas-web" beside the dot, the glyph alone on the left: the text borrows the
        // left's unused room and the gap down to its narrowest.
        {"the right borrows from the left and the gap", 262, 100, 16, 90, {81, 90}},
        {"the right takes all the left leaves", 262, 100, 16, 300, {16, 234}},
        {"the left borrows alike", 262, 100, 200, 40, {200, 50}},
        {"both overflow: each keeps half of the room", 262, 100, 300, 300, {125, 125}},
        {"both overflow, one a little: it gets all it needs", 262, 100, 90, 300, {90, 160}},
        {"no gap at all", 100, 0, 80, 10, {80, 20}},
        {"a gap narrower than the narrowest kept", 100, 4, 90, 10, {86, 10}},
        {"no room: nothing", 0, 100, 20, 20, {0, 0}},
    };
    for (const Case& c : cases) {
        const Wings wings = CompactBarPresenter::wings(c.inner, c.camera, c.left, c.right);
        EXPECT_DOUBLE_EQ(wings.left, c.wings.left) << c.name;
        EXPECT_DOUBLE_EQ(wings.right, c.wings.right) << c.name;
        // The wings never overlap, and keep the gap that was there or the narrowest one.
        EXPECT_LE(wings.left + wings.right + std::min(c.camera, CompactBarPresenter::kNarrowestGap),
                  std::max(c.inner, std::min(c.camera, CompactBarPresenter::kNarrowestGap)))
            << c.name;
    }
}

} // namespace
} // namespace quillbrook
