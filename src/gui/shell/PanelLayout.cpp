/*
 * Picks the screen for the panel and computes its rectangles there. Placing builds two geometries
 * from the same area and size, one for the visible shape and one for the window, converts both to
 * screen pixels and then adds the margins to the window's. Nothing is kept between calls.
 */
#include "gui/shell/PanelLayout.h"

#include <cmath>

namespace quillbrook {
namespace panel_layout_detail {

// A geometry's frame on the screen: PanelGeometry measures y upward from the bottom of the area
// it is given, so the frame's top edge is the available area's top edge.
QRect toScreen(const PanelGeometry& geometry, const QRect& available) {
    const int width = static_cast<int>(std::lround(geometry.frame.width));
    const int height = static_cast<int>(std::lround(geometry.frame.height));
    const int x = static_cast<int>(std::lround(available.x() + geometry.frame.x));
    // With available.y() 32, a height of 1000 and a frame whose maxY() is 1000, the top is 32 + 0
    // = 32; a maxY() of 990 puts it at 42.
    const int top = available.y() + static_cast<int>(std::lround(available.height() - geometry.frame.maxY()));
    return {x, top, width, height};
}

} // namespace panel_layout_detail

std::optional<std::size_t> PanelLayout::chooseDisplay(const std::vector<PanelScreen>& screens,
                                                      const std::string& preferred) {
    for (std::size_t index = 0; index < screens.size(); ++index) {
        if (screens[index].id == preferred)
            return index;
    }
    if (screens.empty())
        return std::nullopt;
    return 0;
}

std::vector<DisplayChoice> PanelLayout::displayChoices(const std::vector<PanelScreen>& screens) {
    std::vector<DisplayChoice> choices;
    choices.reserve(screens.size());
    for (const PanelScreen& screen : screens)
        choices.push_back({screen.id, screen.name});
    return choices;
}

PanelLayout PanelLayout::place(const PanelScreen& screen, bool shapeExpanded, bool windowExpanded,
                               PanelSize size) {
    const QRect& available = screen.available;
    const Rect area{0, 0, static_cast<double>(available.width()), static_cast<double>(available.height())};
    const PanelGeometry shape(area, 0, std::nullopt, shapeExpanded, size);
    const PanelGeometry window(area, 0, std::nullopt, windowExpanded, size);
    const QRect windowFrame = panel_layout_detail::toScreen(window, available);
    // The top offset is 0, so no margin opens above the frame: one of 600 × 400 gives a window of
    // 656 × 428.
    return PanelLayout{shape, panel_layout_detail::toScreen(shape, available),
                       windowFrame.adjusted(-kMargin, 0, kMargin, kMargin)};
}

} // namespace quillbrook
