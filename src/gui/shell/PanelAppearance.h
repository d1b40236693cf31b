#pragma once

#include "app/design/ColorPair.h"
#include "app/platform/DesktopSettings.h"

#include <string>

namespace quillbrook {

// Which appearance the panel is drawn in. The setting's "dark" and "light" are taken as they are;
// every other value, "system" and anything unknown alike, follows the desktop: its colour scheme
// when it states one, else the lightness of the desktop's palette.
class PanelAppearance {
public:
    PanelAppearance() = delete;

    static Appearance resolve(const std::string& setting, DesktopSettings::ColorScheme desktop,
                              bool paletteIsDark);
    // Whether the application palette's window colour is dark (no GUI application: false).
    static bool paletteIsDark();
};

} // namespace quillbrook
