#pragma once

#include <QRect>

#include <string>

namespace quillbrook {

// One screen as the panel sees it, in Qt's logical pixels with y growing downward.
struct PanelScreen {
    std::string id;   // the connector name ("HDMI-1"); what the display setting stores
    std::string name; // shown to the user
    QRect geometry;
    // The part of the screen not taken by desktop panels; the panel hangs from its top edge.
    QRect available;
};

} // namespace quillbrook
