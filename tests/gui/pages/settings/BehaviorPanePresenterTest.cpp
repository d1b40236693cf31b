/*
 * Checks how the behavior settings turn stored values into options, and how an option's text turns
 * back into a value to store. The presenter is a set of pure functions, so the tests compare their
 * results directly without building widgets. A recurring rule is that a stored value with no
 * matching option is never replaced by a similar one: the hover delay then selects nothing, and a
 * missing display gets an entry of its own.
 */
#include "gui/pages/settings/BehaviorPanePresenter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quillbrook {
namespace {

using Behavior = BehaviorPanePresenter;

// The value of the selected option, or "" when none is selected.
std::string selectedValue(const std::vector<SettingsChoice>& options) {
    std::string value;
    for (const SettingsChoice& option : options)
        if (option.selected) {
            // Returning the last match alone would hide a double selection, so a second selected
            // option is reported here.
            EXPECT_TRUE(value.empty()) << "two options selected";
            value = option.value;
        }
    return value;
}

// Covers the way from stored number to segment and back, then the state in which the control is
// disabled.
TEST(BehaviorPanePresenterTest, HoverDelaySegments) {
    const struct {
        double stored;
        // An empty string means that no segment is selected. 0.3 lies close to 0.25 but selects
        // nothing, and zero, NaN and negative delays are handled the same way.
        const char* selected;
    } cases[] = {{0.08, "0.08"}, {0.25, "0.25"}, {0.6, "0.6"}, {0.3, ""}, {0, ""}, {NAN, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(selectedValue(Behavior::hoverDelays(c.stored)), c.selected) << c.stored;

    const auto segments = Behavior::hoverDelays(0.25);
    // Asserted, because the lines below index three entries.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].label, ShownText::key("Instant"));
    EXPECT_EQ(segments[1].label, ShownText::key("Short"));
    EXPECT_EQ(segments[2].label, ShownText::key("Long"));
    // Choosing a segment stores exactly its delay.
    for (const auto& segment : segments)
        EXPECT_EQ(Behavior::delayValue(*Behavior::delayFromValue(segment.value)), segment.value);
    // The result is optional, and an empty one would not equal 0.6. Text that belongs to no
    // segment, such as "0.30", gives no value instead of the nearest one.
    EXPECT_EQ(Behavior::delayFromValue("0.6"), 0.6);
    EXPECT_FALSE(Behavior::delayFromValue("0.30"));

    Behavior::State state;
    // Turning hover off disables the delay control but keeps its selection, so the user's choice
    // is still there when hover is turned on again.
    state.openOnHover = false;
    EXPECT_FALSE(Behavior::present(state).hoverDelayEnabled);
    EXPECT_EQ(selectedValue(Behavior::present(state).hoverDelays), "0.25")
        << "the stored delay stays selected";
}

// The primary display comes first, followed by the connected ones in the order given. A saved
// display that is not connected is added at the end, still selected and under its own id: "1" with
// only "0" connected gives primary, 0, 1.
TEST(BehaviorPanePresenterTest, DisplayMenu) {
    const DisplayChoice left{"0", "DP-1 · Dell U2720Q"};
    const DisplayChoice right{"1", "HDMI-1 · LG 27UL500"};
    struct Case {
        const char* name;
        std::string preferred;
        std::vector<DisplayChoice> displays;
        std::vector<std::string> values;
        std::string selected;
    };
    const std::vector<Case> cases{
        {"one screen, primary chosen", "primary", {left}, {"primary", "0"}, "primary"},
        {"a connected screen chosen", "1", {left, right}, {"primary", "0", "1"}, "1"},
        {"the saved screen is disconnected", "1", {left}, {"primary", "0", "1"}, "1"},
        {"no screens listed yet", "primary", {}, {"primary"}, "primary"},
    };
    for (const Case& c : cases) {
        const auto menu = Behavior::displayMenu(c.preferred, c.displays);
        std::vector<std::string> values;
        for (const auto& entry : menu)
            values.push_back(entry.value);
        EXPECT_EQ(values, c.values) << c.name;
        EXPECT_EQ(selectedValue(menu), c.selected) << c.name;
    }
    // Checks the labels for the disconnected case, where a screen's name is plain text but the two
    // fixed entries are translatable keys.
    const auto disconnected = Behavior::displayMenu("1", {left});
    EXPECT_EQ(disconnected[0].label, ShownText::key("Primary display"));
    EXPECT_EQ(disconnected[1].label, ShownText::plain("DP-1 · Dell U2720Q"));
    EXPECT_EQ(disconnected[2].label, ShownText::key("Saved display disconnected — using primary"));
}

// A status text alone shows nothing; its line appears once the project is linked to that service.
TEST(BehaviorPanePresenterTest, StatusLinesFollowTheProjectsLinks) {
    Behavior::State state;
    state.githubStatus = "Checked 2 min ago";
    state.vercelStatus = "Automatic refresh is off";
    EXPECT_TRUE(Behavior::present(state).statusLines.empty());
    state.hasVercel = true;
    EXPECT_EQ(
        Behavior::present(state).statusLines,
        (std::vector<Behavior::StatusLine>{{Brand::vercel, ShownText::plain("Automatic refresh is off")}}));
    // Set after the Vercel link, yet its line must come first: the order is fixed and does not
    // follow the order of linking.
    state.hasGitHubRepository = true;
    const auto lines = Behavior::present(state).statusLines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].brand, Brand::github) << "GitHub first";
}

} // namespace
} // namespace quillbrook
