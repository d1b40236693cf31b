#pragma once

#include "app/design/ColorPair.h"

#include <QColor>
#include <QPalette>

class QWidget;

namespace quillbrook {

// Resolves the palette's colour pairs for the appearance a widget is drawn in. The appearance is
// read from the lightness of the widget's window colour, which the shell sets from the desktop's
// colour scheme; a widget without a dark window colour is drawn light.
class ViewColors {
public:
    ViewColors() = delete;

    static Appearance appearance(const QWidget* widget);
    // The appearance a palette is for, by the lightness of its window colour.
    static Appearance appearance(const QPalette& palette);
    static QColor resolve(const QWidget* widget, const ColorPair& pair, double opacity = 1.0);
    // How strongly a disabled control's text and marks are drawn.
    static constexpr double kDisabledOpacity = 0.45;
    // How strongly a field's placeholder is drawn, over the secondary text colour.
    static constexpr double kPlaceholderOpacity = 0.55;

    // The palette the panel gives everything inside it in `appearance`: window, field and card
    // colours, primary text, the placeholder colour, the accent as highlight, the tooltip's colours,
    // and dimmed text for disabled controls.
    static QPalette panelPalette(Appearance appearance);
    // A button's text in `color` while enabled, dimmed while disabled.
    static void setButtonText(QPalette& palette, const QColor& color);
    // A button's text in `pair` (a destructive action's red), resolved in the appearance `button`
    // is drawn in, and again whenever that appearance changes.
    static void setButtonTone(QWidget* button, const ColorPair& pair);
    // A text field drawn on a well (`FieldWell`): no fill of its own, primary text and the kit's
    // placeholder colour, in the appearance `editor` is drawn in, and again whenever that
    // appearance changes. Sets the palette only when it differs, so it can run on every render.
    static void applyFieldColors(QWidget* editor);

    // `color` with its alpha multiplied by `opacity`.
    static QColor withOpacity(QColor color, double opacity);
};

} // namespace quillbrook
