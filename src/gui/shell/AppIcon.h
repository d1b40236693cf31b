#pragma once

#include <QIcon>
#include <QImage>

class QPaintDevice;

namespace quillbrook {

// The application's icon: the mascot at rest, in its own colours, on a transparent square. The
// tray shows it (panels may be light or dark, so it is not a black template), and the installed
// icon is drawn from the same function.
class AppIcon {
public:
    AppIcon() = delete;

    // Paints the icon into a `size` × `size` square of `device` (an image, an SVG generator).
    static void paint(QPaintDevice& device, int size);
    static QImage image(int size);
    // The icon at the sizes a tray asks for; the theme's icon when drawing fails.
    static QIcon icon();
};

} // namespace quillbrook
