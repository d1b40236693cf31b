#pragma once

#include "core/state/LayoutStyle.h"
#include "core/state/PanelGeometry.h"
#include "core/state/PanelSize.h"
#include "gui/shell/PanelScreen.h"

#include <QRect>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// Where the panel goes: the screen it is shown on, the visible shape and the larger window that
// holds it, in global logical pixels with y growing downward. Pure, so every rule is testable
// without a display.
struct PanelLayout {
    // The transparent margin left, right and below the shape, where the shadow is drawn.
    static constexpr int kMargin = 28;

    // The measures the views are sized from (the shape's geometry).
    PanelGeometry shape;
    // The visible shape, and the window around it (shape frame of the window's expanded state,
    // widened by the margins). During a collapse the window keeps the expanded frame while the
    // shape is already the collapsed one.
    QRect shapeRect;
    QRect windowRect;

    // The shape in the window's own coordinates: centred, touching the top edge.
    QRect shapeInWindow() const { return shapeRect.translated(-windowRect.topLeft()); }

    // The screen whose id equals `preferred`; otherwise the first screen (the primary one); none
    // when there are no screens. "primary" is no screen's id and so selects the first.
    static std::optional<std::size_t> chooseDisplay(const std::vector<PanelScreen>& screens,
                                                    const std::string& preferred);
    // The choices the display setting offers, in screen order.
    static std::vector<DisplayChoice> displayChoices(const std::vector<PanelScreen>& screens);
    // The layout on `screen`. Linux screens have no camera housing: top inset 0, no camera gap.
    static PanelLayout place(const PanelScreen& screen, bool shapeExpanded, bool windowExpanded,
                             PanelSize size);
};

} // namespace quillbrook
