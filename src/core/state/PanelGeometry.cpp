/*
 * Computes the panel's measures from the screen first and then derives the window frame from them,
 * for the collapsed or the expanded state. Both sets of measures are filled in either state; only
 * the frame depends on the flag.
 */
#include "core/state/PanelGeometry.h"

#include <algorithm>

namespace quillbrook {
namespace panel_geometry_detail {

constexpr double kMinimumTopHeight = 30;
constexpr double kDefaultCameraWidth = 160;
constexpr double kCameraWidthWithoutHousing = 100;
constexpr double kScreenSideMargin = 40;
constexpr double kScreenBottomMargin = 80;
constexpr double kMinimumExpandedWidth = 300;
constexpr double kMinimumContentHeight = 240;

} // namespace panel_geometry_detail

PanelGeometry::PanelGeometry(const Rect& screen, double topInset, std::optional<double> cameraGap,
                             bool expanded, PanelSize size) {
    using namespace panel_geometry_detail;
    topHeight = std::max(topInset, kMinimumTopHeight);
    // The reported gap counts only with a positive inset; a negative gap becomes 0.
    cameraWidth =
        topInset > 0 ? std::max(cameraGap.value_or(kDefaultCameraWidth), 0.0) : kCameraWidthWithoutHousing;
    // The floors come before the size caps, so a screen smaller than the floors still gets them.
    expandedWidth =
        std::min(quillbrook::width(size), std::max(screen.width - kScreenSideMargin, kMinimumExpandedWidth));
    // Needs topHeight from above. On a screen 400 high with a 30 strip, 400 - 30 - 80 leaves 290,
    // which replaces the regular 370.
    contentHeight =
        std::min(quillbrook::contentHeight(size),
                 std::max(screen.height - topHeight - kScreenBottomMargin, kMinimumContentHeight));

    // Without a housing the bar is 100 + 2 * 87 = 274 wide, or the screen's width if that is less.
    frame.width = expanded ? expandedWidth : std::min(cameraWidth + 2 * compactWing, screen.width);
    frame.height = expanded ? topHeight + contentHeight : topHeight;
    frame.x = screen.midX() - frame.width / 2;
    frame.y = screen.maxY() - frame.height;
}

} // namespace quillbrook
