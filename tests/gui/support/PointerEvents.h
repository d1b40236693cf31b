#pragma once

// The pointer as the window system hands it to the application, on the offscreen platform: a wheel
// notch and presses with the times a test chooses (QTest spaces its clicks so none is ever read as
// a double-click, and has no wheel).
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace quillbrook::test {

// One notch of the wheel (down, or up with `notches` below 0) over `at` in `widget`, delivered to
// the widget under it as Qt delivers a real one: passed on to the parents while none accepts it.
inline void wheelOver(QWidget* widget, QPoint at, int notches = 1) {
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QWidget* under = window->childAt(inWindow);
    if (under == nullptr)
        under = window;
    QWheelEvent wheel(QPointF(under->mapFrom(window, inWindow)), QPointF(widget->mapToGlobal(at)), QPoint(),
                      QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
}

// A press, release or double-click of the left button at `at` in `window`'s coordinates at `time`
// (milliseconds), handed to the window as the window system does.
inline void mouseAt(QWindow* window, QEvent::Type type, QPoint at, quint64 time) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(window->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    event.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window, &event);
}

// A click at `time`: its press, and its release shortly after.
inline void clickAt(QWindow* window, QPoint at, quint64 time) {
    mouseAt(window, QEvent::MouseButtonPress, at, time);
    mouseAt(window, QEvent::MouseButtonRelease, at, time + 40);
}

// The second click of a double-click at `time`: its press, the double-click Qt sends after it, and
// its release.
inline void secondClickAt(QWindow* window, QPoint at, quint64 time) {
    mouseAt(window, QEvent::MouseButtonPress, at, time);
    mouseAt(window, QEvent::MouseButtonDblClick, at, time);
    mouseAt(window, QEvent::MouseButtonRelease, at, time + 40);
}

} // namespace quillbrook::test
