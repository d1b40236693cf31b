#pragma once

#include "app/design/ColorPair.h"

#include <QWidget>

#include <string>

namespace quillbrook {

// One icon of the symbol table in a fixed frame, in a palette colour. Draws nothing when the icon
// font or the name is missing; the frame keeps its size either way, so rows stay aligned.
class SymbolView : public QWidget {
    Q_OBJECT

public:
    // `nominal` passes through the text rule; `frameWidth` 0 takes the glyph's own size.
    SymbolView(std::string name, double nominal, const ColorPair& color, double opacity = 1.0,
               double frameWidth = 0, QWidget* parent = nullptr);

    const std::string& name() const { return m_name; }
    void setName(std::string name);
    void setColor(const ColorPair& color, double opacity = 1.0);
    const ColorPair& color() const { return m_color; }
    double opacity() const { return m_opacity; }
    double pixelSize() const { return m_pixels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_name;
    double m_pixels;
    ColorPair m_color;
    double m_opacity;
};

} // namespace quillbrook
