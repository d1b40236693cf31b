#pragma once

#include "app/design/ColorPair.h"

#include <QFont>
#include <QLabel>

namespace quillbrook {

// A label of the kit: always plain text, in a palette colour that follows the appearance of the
// window it sits in.
class ThemedLabel : public QLabel {
    Q_OBJECT

public:
    ThemedLabel(const QString& text, const QFont& font, const ColorPair& color, double opacity = 1.0,
                QWidget* parent = nullptr);

    void setColor(const ColorPair& color, double opacity = 1.0);
    const ColorPair& color() const { return m_color; }
    double opacity() const { return m_opacity; }
    // The colour as drawn in the current appearance.
    QColor resolvedColor() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    ColorPair m_color;
    double m_opacity;
    bool m_applying = false;
};

} // namespace quillbrook
