#pragma once

#include "core/base/Rect.h"
#include "core/state/PanelSize.h"

#include <optional>

namespace quillbrook {

// The panel's window frame on a screen and the measures its views need, in points, with y growing
// upward: the frame hangs from the screen's top edge, centred. Collapsed it is the bar beside the
// camera housing; expanded it grows downward to the chosen size. A screen without a camera
// housing has a top inset of 0.
struct PanelGeometry {
    // The panel width and content height before any geometry is computed (the regular size).
    static constexpr double preferredExpandedWidth = 920;
    static constexpr double expandedContentHeight = 370;
    // One wing of the collapsed bar beside the camera housing.
    static constexpr double compactWing = 87;

    // `screen` is the frame of the screen that shows the panel, `topInset` the height of its top
    // strip beside the camera housing, `cameraGap` the distance between the usable areas left and
    // right of the housing when the screen reports both.
    PanelGeometry(const Rect& screen, double topInset, std::optional<double> cameraGap, bool expanded,
                  PanelSize size);

    Rect frame;
    double cameraWidth = 0;
    double topHeight = 0;
    double expandedWidth = 0;
    double contentHeight = 0;

    friend bool operator==(const PanelGeometry&, const PanelGeometry&) = default;
};

} // namespace quillbrook
