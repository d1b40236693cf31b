#include "gui/design/ViewFonts.h"

#include "app/design/Metrics.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace quillbrook {

namespace view_fonts_detail {

// A Qt point is logicalDpi / 72 logical pixels.
double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace view_fonts_detail

double ViewFonts::qtPointSize(double pixels) {
    return pixels * 72.0 / view_fonts_detail::logicalDpi();
}

double ViewFonts::pixelsOfQtPointSize(double pointSize) {
    // Rounded to a thousandth, so a size written through qtPointSize reads back exactly.
    return std::round(pointSize * view_fonts_detail::logicalDpi() / 72.0 * 1000.0) / 1000.0;
}

void ViewFonts::setPixelSize(QFont& font, double pixels) {
    // QFont keeps fractional sizes only in points.
    font.setPointSizeF(qtPointSize(pixels));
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
