#pragma once

#include "app/design/ColorPair.h"
#include "gui/design/Brand.h"
#include "gui/design/TileTint.h"

#include <QWidget>

#include <optional>
#include <string>

namespace quillbrook {

// A small rounded tile with a brand mark or a symbol centred on it, as rows and navigation
// entries lead with. Hidden from assistive technology: the row names what it marks.
class MarkTile : public QWidget {
    Q_OBJECT

public:
    MarkTile(int side, double radius, QWidget* parent = nullptr);

    // Resolved when drawn: a palette pair or the accent follows later changes.
    void setFill(const TileTint& fill) {
        m_fill = fill;
        update();
    }
    // A brand mark of `size` points, plain (it wins over a symbol).
    void setBrand(Brand brand, double size) {
        m_brand = brand;
        m_brandSize = size;
        update();
    }
    // A symbol at a nominal text size.
    void setSymbol(std::string name, double nominal, bool semibold);
    void setMarkColor(const ColorPair& color) {
        m_markColor = color;
        update();
    }

    std::optional<Brand> brand() const { return m_brand; }
    const std::string& symbol() const { return m_symbol; }
    QColor fillColor() const;
    QColor markColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_radius;
    TileTint m_fill;
    ColorPair m_markColor;
    std::optional<Brand> m_brand;
    double m_brandSize = 13;
    std::string m_symbol;
    double m_symbolPixels = 11;
};

} // namespace quillbrook
