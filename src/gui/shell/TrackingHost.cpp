/*
 * Reduces a window's pointer events to one inside flag and calls onEnter or onExit only when an
 * event flips it.
 */
#include "gui/shell/TrackingHost.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWindow>

namespace quillbrook {

TrackingHost::TrackingHost(QObject* parent) : QObject(parent) {}

void TrackingHost::attach(QWindow* window) {
    if (window != nullptr)
        window->installEventFilter(this);
}

void TrackingHost::setTrackingRect(const QRect& rect) {
    m_rect = rect;
    // Clears the flag without calling onExit; a rectangle that is not empty leaves it until the
    // next pointer event.
    if (m_rect.isEmpty())
        m_inside = false;
}

bool TrackingHost::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        // Entering the window over its margin is not yet an entry.
        update(m_rect.contains(static_cast<QEnterEvent*>(event)->position().toPoint()));
        break;
    case QEvent::MouseMove:
        update(m_rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint()));
        break;
    case QEvent::Leave:
        update(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TrackingHost::update(bool inside) {
    if (inside == m_inside)
        return;
    // Stored before the callbacks run, so pointerInside() already gives the new state inside them.
    m_inside = inside;
    if (inside && onEnter)
        onEnter();
    else if (!inside && onExit)
        onExit();
}

} // namespace quillbrook
