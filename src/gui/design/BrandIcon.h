#pragma once

#include "gui/design/Brand.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <string_view>

class QPainter;

namespace quillbrook {

// A service's mark in a square: on a rounded tile tinted with the brand colour, or plain.
class BrandIcon : public QWidget {
    Q_OBJECT

public:
    enum class GlyphKind { logo, vercel, datafast, symbol };

    // Where the glyph of a brand goes in a square of side `size` at the origin.
    struct Glyph {
        GlyphKind kind;
        QRectF rect;             // the glyph's space (a logo is drawn at rect's side)
        QString logo;            // the logo's name, for GlyphKind::logo
        std::string_view symbol; // the symbol's name, for GlyphKind::symbol
        double symbolPixels = 0; // the symbol's size, a plain multiple of the side
    };

    BrandIcon(Brand brand, double size, bool plain, QWidget* parent = nullptr);

    Brand brand() const { return m_brand; }
    double side() const { return m_size; }
    bool plain() const { return m_plain; }
    // Draws the mark in another colour than the brand's (white on a tinted tile, for example).
    void setForeground(std::optional<QColor> color);

    static Glyph glyph(Brand brand, double size, bool plain);
    // Paints the icon into `square`. `foreground` replaces the brand colour of the glyph and the
    // tile; the DataFast bars keep their own colours. `context` gives the appearance.
    static void paint(QPainter& painter, const QRectF& square, Brand brand, bool plain,
                      const QWidget* context, std::optional<QColor> foreground = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Brand m_brand;
    double m_size;
    bool m_plain;
    std::optional<QColor> m_foreground;
};

} // namespace quillbrook
