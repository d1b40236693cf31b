/*
 * Checks the panel's size table and the frame computed from a screen, its top inset, an optional
 * camera gap, the expanded state and a size. Frames are centred on the screen and hang from its
 * top edge, with y growing upwards, so a taller panel has a smaller y. The expected values are
 * written out by hand, not computed with the code under test.
 */
#include "core/state/PanelGeometry.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(PanelGeometryTest, SizesByRawValue) {
    struct Case {
        PanelSize size;
        const char* raw;
        double width;
        double contentHeight;
    };
    const Case cases[] = {{PanelSize::compact, "compact", 780, 320},
                          {PanelSize::regular, "regular", 920, 370},
                          {PanelSize::large, "large", 1080, 460}};
    // The loop indexes kAllPanelSizes by the position in cases, so the lengths must agree first.
    // The order of the sizes is checked as well.
    ASSERT_EQ(kAllPanelSizes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(kAllPanelSizes[i], c.size);
        EXPECT_EQ(rawValue(c.size), c.raw);
        EXPECT_EQ(panelSizeFromRawValue(c.raw), c.size);
        EXPECT_EQ(width(c.size), c.width);
        EXPECT_EQ(contentHeight(c.size), c.contentHeight);
    }
    for (const char* unknown : {"", "Regular", "huge", "regular "})
        EXPECT_EQ(panelSizeFromRawValue(unknown), std::nullopt) << unknown;
    EXPECT_EQ(PanelGeometry::preferredExpandedWidth, width(PanelSize::regular));
    EXPECT_EQ(PanelGeometry::expandedContentHeight, contentHeight(PanelSize::regular));
}

TEST(PanelGeometryTest, FramesHangCentredFromTheTopEdge) {
    struct Case {
        const char* name;
        Rect screen;
        double topInset;
        std::optional<double> cameraGap;
        bool expanded;
        PanelSize size;
        PanelGeometry expected;
    };
    const auto geometry = [](Rect frame, double cameraWidth, double topHeight, double expandedWidth,
                             double contentHeight) {
        // The constructor arguments are placeholders: the five fields the cases compare are
        // overwritten right after.
        PanelGeometry result(Rect{}, 0, std::nullopt, false, PanelSize::regular);
        result.frame = frame;
        result.cameraWidth = cameraWidth;
        result.topHeight = topHeight;
        result.expandedWidth = expandedWidth;
        result.contentHeight = contentHeight;
        return result;
    };
    const Rect laptop{0, 0, 1512, 982};
    // Expanded on the laptop: x = (1512 - 920) / 2 = 296, height = 32 + 370 = 402, y = 982 - 402 =
    // 580. Collapsed, the bar is the camera width plus 174, so 185 gives 359. With no inset the
    // camera width is 100 whatever the gap; with an inset but no gap it is 160. The top height is
    // at least 30. The expanded sizes are filled in for a collapsed panel too.
    const Case cases[] = {
        {"laptop with a housing, expanded", laptop, 32, 185, true, PanelSize::regular,
         geometry({296, 580, 920, 402}, 185, 32, 920, 370)},
        {"laptop with a housing, collapsed", laptop, 32, 185, false, PanelSize::regular,
         geometry({576.5, 950, 359, 32}, 185, 32, 920, 370)},
        {"no housing ignores the gap", laptop, 0, 185, false, PanelSize::regular,
         geometry({619, 952, 274, 30}, 100, 30, 920, 370)},
        {"short strip without a gap", laptop, 24, std::nullopt, false, PanelSize::regular,
         geometry({589, 952, 334, 30}, 160, 30, 920, 370)},
        {"negative gap", laptop, 32, -10, false, PanelSize::regular,
         geometry({669, 950, 174, 32}, 0, 32, 920, 370)},
        {"small screen caps the large size",
         {0, 0, 800, 600},
         0,
         std::nullopt,
         true,
         PanelSize::large,
         geometry({20, 110, 760, 490}, 100, 30, 760, 460)},
        {"tiny screen gets the floors",
         {0, 0, 320, 300},
         0,
         std::nullopt,
         true,
         PanelSize::compact,
         geometry({10, 30, 300, 270}, 100, 30, 300, 240)},
        {"narrow screen caps the collapsed bar",
         {0, 0, 300, 700},
         32,
         185,
         false,
         PanelSize::compact,
         geometry({0, 668, 300, 32}, 185, 32, 300, 320)},
        {"second screen away from the origin",
         {1920, -1080, 1920, 1080},
         0,
         std::nullopt,
         false,
         PanelSize::regular,
         geometry({2743, -30, 274, 30}, 100, 30, 920, 370)},
    };
    // On the 800 wide screen the large size is cut to 800 - 40 = 760. At 320 wide that would leave
    // 280, so the floor of 300 applies. The second screen shows that the origin is added: x = 1920
    // + (1920 - 274) / 2 = 2743, and the top edge at -1080 + 1080 = 0 gives y = -30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelGeometry actual(c.screen, c.topInset, c.cameraGap, c.expanded, c.size);
        EXPECT_EQ(actual.frame, c.expected.frame) << actual.frame.x << "," << actual.frame.y << " "
                                                  << actual.frame.width << "x" << actual.frame.height;
        EXPECT_EQ(actual, c.expected);
    }
}

} // namespace
} // namespace quillbrook
