#include "gui/design/ViewFonts.h"

#include "app/design/Metrics.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace quillbrook {

void ViewFonts::setPixelSize(QFont& font, double pixels) {
    // QFont keeps fractional sizes only in points; a point is logicalDpi / 72 pixels.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi =
        screen != nullptr && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(pixels * 72.0 / dpi);
}

QFont ViewFonts::system(double nominal, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    setPixelSize(font, Metrics::fontSize(nominal));
    font.setWeight(weight);
    return font;
}

QFont ViewFonts::monospaced(double nominal, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setPixelSize(font, Metrics::fontSize(nominal));
    font.setWeight(weight);
    return font;
}

} // namespace quillbrook
