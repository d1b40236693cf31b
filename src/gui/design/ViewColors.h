#pragma once

#include "app/design/ColorPair.h"

#include <QColor>

class QWidget;

namespace quillbrook {

// Resolves the palette's colour pairs for the appearance a widget is drawn in. The appearance is
// read from the lightness of the widget's window colour, which the shell sets from the desktop's
// colour scheme; a widget without a dark window colour is drawn light.
class ViewColors {
public:
    ViewColors() = delete;

    static Appearance appearance(const QWidget* widget);
    static QColor resolve(const QWidget* widget, const ColorPair& pair, double opacity = 1.0);
    // How strongly a disabled control's text and marks are drawn.
    static constexpr double kDisabledOpacity = 0.45;

    // `color` with its alpha multiplied by `opacity`.
    static QColor withOpacity(QColor color, double opacity);
};

} // namespace quillbrook
