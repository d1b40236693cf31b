#pragma once

// Whether the keyboard is seen: the control holding it, brought by a Tab, paints differently from
// the same control without it. Shared by the table of every kind of control (offscreen) and the
// keyboard walk on a real X server.

#include "gui/design/KeyboardRing.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace quillbrook::test {

// The paint of `control`'s window where `control` lies, its background and children included.
inline QImage paintOf(QWidget& control) {
    QCoreApplication::processEvents();
    QWidget* window = control.window();
    const QRect area(control.mapTo(window, QPoint(0, 0)), control.size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives `control` the keyboard as a Tab does: a key is the last thing pressed, the focus comes with
// the Tab reason, and the window notes that the keyboard moved it. Its window must be active.
inline void focusAsByTab(QWidget& control) {
    KeyboardRing::follow();
    QWidget* window = control.window();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(window, &key);
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    control.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// How many pixels differ clearly between two paints of the same size (the channels' differences
// summed above `threshold`); every pixel when the sizes differ.
inline int pixelsApart(const QImage& a, const QImage& b, int threshold = 60) {
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int apart =
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            count += apart > threshold ? 1 : 0;
        }
    return count;
}

// How many pixels of `control` differ clearly between its paint holding the keyboard brought by a
// Tab and its paint without the keyboard. Leaves the keyboard on `control`, as a Tab would.
inline int keyboardMarkOf(QWidget& control) {
    if (control.hasFocus())
        control.clearFocus();
    const QImage without = paintOf(control);
    focusAsByTab(control);
    return pixelsApart(paintOf(control), without);
}

} // namespace quillbrook::test
