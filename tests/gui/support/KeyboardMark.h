#pragma once

// Whether the keyboard is seen: the control holding it, brought by a Tab, paints differently from
// the same control without it. One compare for the table of every kind of control (offscreen) and
// the keyboard walk on a real X server.

#include "gui/design/FieldWell.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace quillbrook::test {

// The paint of `control`'s window where `control` lies, its background and children included.
inline QImage paintOf(QWidget& control) {
    QCoreApplication::processEvents();
    QWidget* window = control.window();
    const QRect area(control.mapTo(window, QPoint(0, 0)), control.size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_ARGB32);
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

// A step of a colour channel the eye tells apart at once, on any background.
constexpr int kStrongStep = 96;
// How many pixels must change by a strong step for the eye to see a mark: a caret or a faint ring
// (an accent ring on an accent fill, seen only in the smoothing of its edge) is not enough.
constexpr int kSeenPixels = 8;

// How many pixels change by a strong step in some channel between two paints of the same size,
// those inside `ignore` left out; every pixel when the sizes differ.
inline int pixelsApart(const QImage& a, const QImage& b, const QRect& ignore = {}) {
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    const QImage one = a.convertToFormat(QImage::Format_ARGB32);
    const QImage two = b.convertToFormat(QImage::Format_ARGB32);
    int changed = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(two.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            if (ignore.contains(x, y))
                continue;
            const int step = std::max(
                {std::abs(qRed(left[x]) - qRed(right[x])), std::abs(qGreen(left[x]) - qGreen(right[x])),
                 std::abs(qBlue(left[x]) - qBlue(right[x])), std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
            changed += step >= kStrongStep ? 1 : 0;
        }
    }
    return changed;
}

// What a control looks like in its window now, and where. `around` is what may show its ring, in
// the window: the control and two pixels round it (a ring may be drawn just outside the control,
// by the control or by what holds it), or, for a text field in a well, the well and two pixels
// round it; `own` is the control (or its well) by itself, for a control that moved. `caret` is
// where a text field's caret blinks, in the control: a caret alone does not show where the
// keyboard is, so the compare leaves it out.
struct KeyboardLook {
    QPoint at;
    QImage around;
    // Where the control lies in `around` and in `own`.
    QPoint inAround;
    QImage own;
    QPoint inOwn;
    QRect caret;
};

inline KeyboardLook lookOf(QWidget* control) {
    QWidget* window = control->window();
    const QPoint at = control->mapTo(window, QPoint(0, 0));
    const bool field = qobject_cast<QLineEdit*>(control) != nullptr;
    QWidget* frame = field && qobject_cast<FieldWell*>(control->parentWidget()) != nullptr
                         ? control->parentWidget()
                         : control;
    const QRect around = QRect(frame->mapTo(window, QPoint(0, 0)), frame->size())
                             .adjusted(-2, -2, 2, 2)
                             .intersected(window->rect());
    QRect caret;
    if (field && control->hasFocus())
        caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-2, -2, 2, 2);
    return {at,
            window->grab(around).toImage(),
            at - around.topLeft(),
            frame->grab().toImage(),
            control->mapTo(frame, QPoint(0, 0)),
            caret};
}

// Whether two looks of one control differ so that the eye sees it: a few pixels change by a strong
// step, compared round it when it stayed in place, else by itself; a text field's caret left out.
inline bool differ(const KeyboardLook& first, const KeyboardLook& second) {
    const QRect caret = first.caret.united(second.caret);
    if (first.at == second.at && first.inAround == second.inAround)
        return pixelsApart(first.around, second.around, caret.translated(first.inAround)) >= kSeenPixels;
    return pixelsApart(first.own, second.own, caret.translated(first.inOwn)) >= kSeenPixels;
}

// Whether `control` shows that it holds the keyboard: its look holding the keyboard brought by a
// Tab differs from its look without it. Leaves the keyboard on `control`, as a Tab would.
inline bool keyboardSeenOn(QWidget& control) {
    if (control.hasFocus())
        control.clearFocus();
    QCoreApplication::processEvents();
    const KeyboardLook without = lookOf(&control);
    focusAsByTab(control);
    return differ(lookOf(&control), without);
}

} // namespace quillbrook::test
