/*
 * Settles light or dark from the appearance setting, then the desktop's colour scheme, and falls
 * back to the caller's palette reading only when neither decides.
 */
#include "gui/shell/PanelAppearance.h"

#include <QGuiApplication>
#include <QPalette>

namespace quillbrook {

Appearance PanelAppearance::resolve(const std::string& setting, DesktopSettings::ColorScheme desktop,
                                    bool paletteIsDark) {
    if (setting == "dark")
        return Appearance::Dark;
    if (setting == "light")
        return Appearance::Light;
    switch (desktop) {
    case DesktopSettings::ColorScheme::dark:
        return Appearance::Dark;
    case DesktopSettings::ColorScheme::light:
        return Appearance::Light;
    case DesktopSettings::ColorScheme::noPreference:
        break;
    }
    return paletteIsDark ? Appearance::Dark : Appearance::Light;
}

bool PanelAppearance::paletteIsDark() {
    // Without a QGuiApplication there is no palette to read, and the cast also gives null when no
    // application exists.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    constexpr int kMidLightness = 128;
    // Lightness runs from 0 to 255, so 127 counts as dark and 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < kMidLightness;
}

} // namespace quillbrook
