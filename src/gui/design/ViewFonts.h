#pragma once

#include <QFont>

namespace quillbrook {

// Fonts of the design kit. A nominal size passes through the panel size's text rule and is set in
// logical pixels (the kit's points); weights are the desktop font's nearest.
class ViewFonts {
public:
    ViewFonts() = delete;

    // The desktop's UI font at the nominal size.
    static QFont system(double nominal, QFont::Weight weight = QFont::Normal);
    // The desktop's fixed-width font at the nominal size.
    static QFont monospaced(double nominal, QFont::Weight weight = QFont::Normal);
    // `font` at exactly `pixels` logical pixels, half pixels kept.
    static void setPixelSize(QFont& font, double pixels);
    // Qt's point size for a size in logical pixels (the kit's points), and back.
    static double qtPointSize(double pixels);
    static double pixelsOfQtPointSize(double pointSize);
};

} // namespace quillbrook
