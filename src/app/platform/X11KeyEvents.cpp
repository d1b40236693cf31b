/*
 * Filters Qt's native events and passes key presses and releases to one listener. The filter is
 * installed for the lifetime of the object, and returning false leaves the event to Qt.
 */
#include "app/platform/X11KeyEvents.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace quillbrook {

X11KeyEvents::X11KeyEvents(Listener listener) : m_listener(std::move(listener)) {
    // Without an application object nothing is installed, and the listener is never called.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

X11KeyEvents::~X11KeyEvents() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool X11KeyEvents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (message == nullptr || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event another client sent; Qt handles those as the server's own.
    const int type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Presses and releases share one layout in xcb, so this cast serves both.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    m_listener(type == XCB_KEY_PRESS, key->detail, key->time, key->event);
    return false;
}

} // namespace quillbrook
