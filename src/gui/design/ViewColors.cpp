#include "gui/design/ViewColors.h"

#include <QPalette>
#include <QWidget>

namespace quillbrook {

Appearance ViewColors::appearance(const QWidget* widget) {
    if (widget == nullptr)
        return Appearance::Light;
    return widget->palette().color(QPalette::Window).lightness() < 128 ? Appearance::Dark : Appearance::Light;
}

QColor ViewColors::resolve(const QWidget* widget, const ColorPair& pair, double opacity) {
    return withOpacity(pair.resolve(appearance(widget)), opacity);
}

QColor ViewColors::withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace quillbrook
