#pragma once

#include <QRectF>

class QPainter;
class QPalette;
class QWidget;

namespace quillbrook {

// The ring a control reached with the keyboard draws around itself (or around its focused part),
// in the accent colour, so a keyboard user sees where Tab went.
class KeyboardFocus {
public:
    KeyboardFocus() = delete;

    static void paintRing(QPainter& painter, const QWidget* widget, const QRectF& rect, double radius);
    // The same ring in the appearance of `palette` (the style's controls, drawn from an option).
    static void paintRing(QPainter& painter, const QPalette& palette, const QRectF& rect, double radius);
    // Whether `widget` draws its ring now: it has the focus, and the keyboard brought it (Tab,
    // Shift+Tab or a shortcut), not a click or the window becoming active. A widget that asks
    // calls `KeyboardRing::follow` when it is made.
    static bool shows(const QWidget* widget);
    // The ring a frame around an editor (a field's well, a note's frame, a tool's editor) draws
    // around `frame` while `editor` holds the keyboard, however it got there: typing goes where
    // the ring is.
    static void paintAroundEditor(QPainter& painter, const QWidget* frame, const QWidget* editor,
                                  double radius);
};

} // namespace quillbrook
