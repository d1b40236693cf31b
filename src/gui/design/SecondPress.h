#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QMouseEvent;
class QWidget;
class QWindow;

namespace quillbrook {

// A double-click is one click on a control: its second press reaches only the widget the first
// press reached, and none that acts on a click (a button, a card, a chip). A click that removes a
// row, moves to another step or changes the page puts another control under the pointer before
// the second press comes: that press (and its release and the double-click Qt sends with it) would
// press the control that took the place, removing a second row or skipping a step; and a button
// that stays (Continue, Add) would act twice. A press of the same button, within the desktop's
// double-click interval and distance of the one before, that is such a second press goes nowhere;
// so do the presses of a triple click after it. A press farther away or later is an ordinary
// press, and a double-click in a field or an editor reaches it whole (it selects a word).
//
// One filter for the whole application, installed with the style (`PanelStyle::install`); it reads
// the presses as the window system hands them to a window, before Qt finds the widget under the
// pointer and gives it the keyboard.
class SecondPress : public QObject {
    Q_OBJECT

public:
    // Makes the rule the application's (once; later calls do nothing).
    static void install();

    // The widget a press at `position` (in `window`'s coordinates) reaches, or none when `window`
    // is not a widget's.
    static QWidget* widgetAt(QWindow* window, QPointF position);
    // Whether `widget`, or what holds it, acts on a click: a button or a marked control.
    static bool actsOnClick(const QWidget* widget);
    // Marks `control` as one meant to be pressed again at once: each press of a quick run on it
    // acts, the second and the third as the first.
    static void pressAgain(QWidget* control);
    // Whether `widget`, or what holds it, is so marked.
    static bool pressesAgain(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool follows(const QMouseEvent& press) const;

    // The last press that went through, and when and where the last press of a run came.
    QPointer<QWidget> m_reached;
    bool m_pressed = false;
    Qt::MouseButton m_button = Qt::NoButton;
    quint64 m_time = 0;
    QPointF m_place;
    // The buttons whose press went nowhere: their double-click and release go nowhere too.
    Qt::MouseButtons m_dropped;
};

} // namespace quillbrook
