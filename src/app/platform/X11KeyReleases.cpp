/*
 * Watches Qt's native events for key releases and hands the key code and server time to a single
 * callback. It is active from construction to destruction and consumes nothing.
 */
#include "app/platform/X11KeyReleases.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace quillbrook {

X11KeyReleases::X11KeyReleases(Listener released) : m_released(std::move(released)) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(this);
}

X11KeyReleases::~X11KeyReleases() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool X11KeyReleases::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (message == nullptr || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event another client sent; Qt handles those as the server's own.
    if ((event->response_type & 0x7f) != XCB_KEY_RELEASE)
        return false;
    const auto* release = static_cast<const xcb_key_release_event_t*>(message);
    // The server's time is a 32-bit count of milliseconds; widening it does not stop it from
    // wrapping after about 49.7 days.
    m_released(release->detail, release->time);
    return false;
}

} // namespace quillbrook
