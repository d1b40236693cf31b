/*
 * Lays a child widget over a target and shows it while the target has focus that came by keyboard.
 * The ring filters the target's events to appear, disappear and follow its size, and being a child
 * it is deleted with the target.
 */
#include "gui/design/KeyboardRing.h"

#include "gui/design/KeyboardFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace quillbrook {

void KeyboardRing::add(QWidget* target, double radius) {
    new KeyboardRing(target, radius);
}

KeyboardRing::KeyboardRing(QWidget* target, double radius) : QWidget(target), m_radius(radius) {
    // The ring covers the whole target, so clicks must pass through to it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Qt shows children along with their parent unless they were hidden explicitly.
    hide();
    target->installEventFilter(this);
}

bool KeyboardRing::eventFilter(QObject* watched, QEvent* event) {
    auto* target = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Only the keyboard's arrival shows the ring; a click that focuses the target shows none.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason)
            break;
        setGeometry(target->rect());
        // Children added to the target after the ring would otherwise lie over it.
        raise();
        show();
        break;
    }
    case QEvent::FocusOut:
        hide();
        break;
    case QEvent::Resize:
        setGeometry(target->rect());
        break;
    default:
        break;
    }
    // Never consumed, so the target handles its own events as usual.
    return false;
}

void KeyboardRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    KeyboardFocus::paintRing(painter, this, QRectF(rect()), m_radius);
}

} // namespace quillbrook
