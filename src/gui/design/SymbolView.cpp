/*
 * A fixed-size widget that keeps an icon's name, size and colour pair and hands them to
 * Symbols::paint. The colour is resolved at each paint, not when it is set, so the setters only
 * store and ask for a repaint.
 */
#include "gui/design/SymbolView.h"

#include "app/design/Metrics.h"
#include "gui/design/Symbols.h"
#include "gui/design/ViewColors.h"

#include <QPainter>

#include <cmath>

namespace quillbrook {

SymbolView::SymbolView(std::string name, double nominal, const ColorPair& color, double opacity,
                       double frameWidth, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_pixels(Metrics::fontSize(nominal)), m_color(color),
      m_opacity(opacity) {
    // Material glyphs fill their em square; the frame is the glyph's square unless a width is given.
    const int side = static_cast<int>(std::ceil(m_pixels * 1.15));
    // A font size of 16 gives ceil(18.4) = 19 for the side. A given frameWidth changes the width
    // alone; the height stays the side.
    setFixedSize(frameWidth > 0 ? static_cast<int>(std::ceil(frameWidth)) : side, side);
    // Clicks go to the widget beneath, so an icon does not block its row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::setName(std::string name) {
    m_name = std::move(name);
    update();
}

void SymbolView::setColor(const ColorPair& color, double opacity) {
    m_color = color;
    m_opacity = opacity;
    update();
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Symbols::paint(painter, QRectF(rect()), m_name, m_pixels, ViewColors::resolve(this, m_color, m_opacity));
}

} // namespace quillbrook
