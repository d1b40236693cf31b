/*
 * Draws a brand's mark in a square, bare or on a tinted rounded tile. The glyph function works out
 * only the geometry, for a square at the origin; the static paint moves that into place, settles
 * the colour and hands over to the drawing code for the glyph's kind. The widget's paintEvent goes
 * through the same paint, so a standalone icon and one painted into another view come out alike.
 */
#include "gui/design/BrandIcon.h"

#include "gui/design/BrandMark.h"
#include "gui/design/DataFastMark.h"
#include "gui/design/Symbols.h"
#include "gui/design/VercelMark.h"
#include "gui/design/ViewColors.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quillbrook {

BrandIcon::BrandIcon(Brand brand, double size, bool plain, QWidget* parent)
    : QWidget(parent), m_brand(brand), m_size(size), m_plain(plain) {
    // Rounded up so a fractional size is not clipped: 22.5 gives a widget of 23, while the mark is
    // still laid out at 22.5.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    // Clicks pass to whatever lies beneath, such as a button that holds the icon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// An empty value brings the brand colour back.
void BrandIcon::setForeground(std::optional<QColor> color) {
    m_foreground = color;
    update();
}

BrandIcon::Glyph BrandIcon::glyph(Brand brand, double size, bool plain) {
    // The base padding, which each mark scales to its own shape. A tiled size of 40 gives 8, so
    // GitHub gets a rect of 24, Stripe 27.2 and Vercel 21.6; plain marks have no padding and fill
    // the square.
    const double p = plain ? 0.0 : size * 0.2;
    const auto padded = [size](double pad) { return QRectF(pad, pad, size - 2 * pad, size - 2 * pad); };
    // Symbols keep the whole square as their rect and are inset by their pixel size instead: at
    // 40, a factor of 0.55 gives 22 on a tile and 0.85 gives 34 when plain.
    const auto symbol = [&](std::string_view name, double tiled, double plainFactor) {
        return Glyph{
            GlyphKind::symbol, QRectF(0, 0, size, size), {}, name, size * (plain ? plainFactor : tiled)};
    };
    switch (brand) {
    case Brand::github:
    case Brand::gitlab:
    case Brand::linear:
        return {GlyphKind::logo, padded(p), QString::fromUtf8(Brands::name(brand).data()), {}, 0};
    case Brand::stripe:
        return {GlyphKind::logo, padded(0.8 * p), QStringLiteral("Stripe"), {}, 0};
    case Brand::datafast:
        return {GlyphKind::datafast, padded(0.9 * p), {}, {}, 0};
    case Brand::vercel:
        return {GlyphKind::vercel, padded(1.15 * p), {}, {}, 0};
    case Brand::agents:
        return symbol("terminal.fill", 0.52, 0.8);
    case Brand::sentry:
        return symbol("exclamationmark.triangle.fill", 0.55, 0.85);
    case Brand::supabase:
        return symbol("bolt.horizontal.fill", 0.55, 0.85);
    case Brand::resend:
        return symbol("envelope.fill", 0.55, 0.85);
    }
    return symbol("", 0, 0);
}

void BrandIcon::paint(QPainter& painter, const QRectF& square, Brand brand, bool plain,
                      const QWidget* context, std::optional<QColor> foreground) {
    const double size = std::min(square.width(), square.height());
    // The largest centred square: an 80 by 40 area gives a box of 40 that starts 20 from the left.
    const QRectF box(square.center().x() - size / 2, square.center().y() - size / 2, size, size);
    const QColor color = foreground.value_or(ViewColors::resolve(context, Brands::color(brand)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!plain) {
        QPainterPath tile;
        tile.addRoundedRect(box, size * 0.28, size * 0.28);
        painter.fillPath(tile, ViewColors::withOpacity(color, 0.14));
    }
    const Glyph g = glyph(brand, size, plain);
    // The glyph was placed relative to the origin, so it is shifted to the box here.
    const QRectF rect = g.rect.translated(box.topLeft());
    switch (g.kind) {
    case GlyphKind::logo: {
        // Without a context widget the scale falls back to 1, which BrandMark::paint raises to 2.
        const double scale = context != nullptr ? context->devicePixelRatioF() : 1.0;
        BrandMark::paint(painter, rect, g.logo, rect.width(), scale, color);
        break;
    }
    case GlyphKind::vercel:
        painter.fillPath(VercelMark::path(rect), color);
        break;
    case GlyphKind::datafast:
        DataFastMark::paint(painter, rect);
        break;
    case GlyphKind::symbol:
        Symbols::paint(painter, rect, g.symbol, g.symbolPixels, color);
        break;
    }
    painter.restore();
}

void BrandIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Uses the exact requested size, not the widget's rounded one.
    paint(painter, QRectF(0, 0, m_size, m_size), m_brand, m_plain, this, m_foreground);
}

} // namespace quillbrook
