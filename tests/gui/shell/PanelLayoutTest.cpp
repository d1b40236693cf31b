#include "gui/shell/PanelLayout.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

PanelScreen screen(std::string id, QRect geometry, QRect available) {
    return PanelScreen{id, id + " name", geometry, available};
}

TEST(PanelLayoutTest, ChoosesTheNamedDisplayElseTheFirst) {
    const std::vector<PanelScreen> screens{screen("DP-1", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}),
                                           screen("HDMI-1", {1920, 0, 2560, 1440}, {1920, 0, 2560, 1440})};
    struct Case {
        std::string preferred;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {{"primary", 0}, {"HDMI-1", 1}, {"DP-1", 0}, {"HDMI-2", 0}, {"", 0}, {"hdmi-1", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PanelLayout::chooseDisplay(screens, c.preferred), c.expected) << c.preferred;
    EXPECT_EQ(PanelLayout::chooseDisplay({}, "primary"), std::nullopt);

    const auto choices = PanelLayout::displayChoices(screens);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1], (DisplayChoice{"HDMI-1", "HDMI-1 name"}));
}

TEST(PanelLayoutTest, HangsFromTheTopOfTheAvailableAreaCentred) {
    // A desktop panel of 28 pixels takes the top of a 1920 × 1080 screen.
    const PanelScreen s = screen("DP-1", {0, 0, 1920, 1080}, {0, 28, 1920, 1052});
    struct Case {
        bool shapeExpanded;
        bool windowExpanded;
        PanelSize size;
        QRect shape;
        QRect window;
    };
    // Collapsed: 100 (no camera housing) + 2 × 87 = 274 × 30. Open: the size's width × 30 + height.
    const Case cases[] = {
        {false, false, PanelSize::regular, {823, 28, 274, 30}, {795, 28, 330, 58}},
        {true, true, PanelSize::regular, {500, 28, 920, 400}, {472, 28, 976, 428}},
        {true, true, PanelSize::compact, {570, 28, 780, 350}, {542, 28, 836, 378}},
        {true, true, PanelSize::large, {420, 28, 1080, 490}, {392, 28, 1136, 518}},
        // Collapsing: the shape is small at once, the window keeps the open frame.
        {false, true, PanelSize::regular, {823, 28, 274, 30}, {472, 28, 976, 428}},
    };
    for (const Case& c : cases) {
        const PanelLayout layout = PanelLayout::place(s, c.shapeExpanded, c.windowExpanded, c.size);
        EXPECT_EQ(layout.shapeRect, c.shape) << rawValue(c.size) << c.shapeExpanded << c.windowExpanded;
        EXPECT_EQ(layout.windowRect, c.window) << rawValue(c.size) << c.shapeExpanded << c.windowExpanded;
        // The shape is centred in the window and shares its top edge.
        const QRect inside = layout.shapeInWindow();
        EXPECT_EQ(inside.top(), 0);
        EXPECT_EQ(inside.left(), layout.windowRect.width() - inside.right() - 1);
    }
    const PanelLayout open = PanelLayout::place(s, true, true, PanelSize::regular);
    EXPECT_EQ(open.shape.cameraWidth, 100);
    EXPECT_EQ(open.shape.topHeight, 30);
    EXPECT_EQ(open.shape.expandedWidth, 920);
    EXPECT_EQ(open.shape.contentHeight, 370);
}

TEST(PanelLayoutTest, FollowsTheScreenItIsOnAndItsSize) {
    // A second screen to the right, and a small one whose height limits the content.
    const PanelScreen right = screen("HDMI-1", {1920, 0, 2560, 1440}, {1920, 0, 2560, 1440});
    EXPECT_EQ(PanelLayout::place(right, true, true, PanelSize::large).shapeRect,
              QRect(1920 + 740, 0, 1080, 490));

    const PanelScreen small = screen("LVDS-1", {0, 0, 800, 600}, {0, 0, 800, 560});
    const PanelLayout layout = PanelLayout::place(small, true, true, PanelSize::large);
    // 800 − 40 wide at most, 560 − 30 − 80 tall at most.
    EXPECT_EQ(layout.shape.expandedWidth, 760);
    EXPECT_EQ(layout.shape.contentHeight, 450);
    EXPECT_EQ(layout.shapeRect, QRect(20, 0, 760, 480));

    // A screen narrower than the collapsed bar: the bar is never wider than the screen.
    const PanelScreen tiny = screen("X", {0, 0, 200, 200}, {0, 0, 200, 200});
    EXPECT_EQ(PanelLayout::place(tiny, false, false, PanelSize::regular).shapeRect, QRect(0, 0, 200, 30));
}

} // namespace
} // namespace quillbrook
