/*
 * Draws the focus ring in one palette-based routine the other painters feed, and tests focus alone
 * for an editor's frame but also how the focus came in `shows`.
 */
#include "gui/design/keyboard/KeyboardFocus.h"

#include "app/design/Palette.h"
#include "gui/design/ViewColors.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QPainter>
#include <QPen>

namespace quillbrook {

void KeyboardFocus::paintRing(QPainter& painter, const QWidget* widget, const QRectF& rect, double radius) {
    paintRing(painter, widget->palette(), rect, radius);
}

void KeyboardFocus::paintRing(QPainter& painter, const QPalette& palette, const QRectF& rect, double radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(ViewColors::withOpacity(Palette::accent().resolve(ViewColors::appearance(palette)), 0.8), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The pen reaches 0.75 to each side of its path, so an inset of 1 keeps the stroke inside
    // `rect`: across a width of 100 it covers 0.25 to 99.75, and a widget's edge clips none of it.
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    painter.restore();
}

void KeyboardFocus::paintAroundEditor(QPainter& painter, const QWidget* frame, const QWidget* editor,
                                      double radius) {
    if (editor->hasFocus())
        paintRing(painter, frame, QRectF(frame->rect()), radius);
}

bool KeyboardFocus::shows(const QWidget* widget) {
    return widget->hasFocus() && KeyboardRing::focusFromKeyboard();
}

} // namespace quillbrook
