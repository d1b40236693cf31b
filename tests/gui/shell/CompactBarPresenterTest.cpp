#include "gui/shell/CompactBarPresenter.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace quillbrook
