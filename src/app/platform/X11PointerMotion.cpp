/*
 * Shares one raw-motion selection on the root window among listeners. `subscribe` reuses the live
 * source or selects the events and creates one; each subscription holds a shared pointer to it, so
 * the last to go ends the selection. Qt's native event filter then recognises the motion events
 * and calls the listeners. The process-wide reference is weak, so it does not keep the source
 * alive itself.
 */
#include "app/platform/X11PointerMotion.h"

#include "app/platform/LogCategories.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace quillbrook {
namespace x11_pointer_motion_detail {

xcb_connection_t* connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The one source of the process while it has listeners.
std::weak_ptr<X11PointerMotion>& shared() {
    static std::weak_ptr<X11PointerMotion> source;
    return source;
}

} // namespace x11_pointer_motion_detail

X11PointerMotion::Subscription::Subscription(std::shared_ptr<X11PointerMotion> source, int id)
    : m_source(std::move(source)), m_id(id) {}

X11PointerMotion::Subscription::~Subscription() {
    // The listener is removed first; `m_source` is released after this body, which destroys the
    // source if this was the last subscription.
    m_source->m_listeners.erase(m_id);
}

X11PointerMotion::X11PointerMotion(std::uint8_t opcode, std::uint32_t root) : m_opcode(opcode), m_root(root) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11PointerMotion::~X11PointerMotion() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
    // Once the application object is gone there is no connection to be had, and `select` returns
    // without sending anything.
    select(m_root, false);
}

bool X11PointerMotion::select(std::uint32_t root, bool on) {
    xcb_connection_t* conn = x11_pointer_motion_detail::connection();
    if (conn == nullptr)
        return false;
    // The request expects the mask bits directly after the header, and `mask_len` counts them in
    // 4-byte units, hence 1.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{};
    selection.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    selection.head.mask_len = 1;
    // An empty mask for the same devices cancels the selection.
    selection.mask = on ? XCB_INPUT_XI_EVENT_MASK_RAW_MOTION : 0;
    xcb_generic_error_t* error =
        xcb_request_check(conn, xcb_input_xi_select_events_checked(conn, root, 1, &selection.head));
    if (error == nullptr)
        return true;
    qCWarning(logPlatform) << "The X server refused raw pointer motion events, error" << error->error_code;
    std::free(error);
    return false;
}

std::unique_ptr<X11PointerMotion::Subscription> X11PointerMotion::subscribe(Listener listener) {
    std::shared_ptr<X11PointerMotion> source = x11_pointer_motion_detail::shared().lock();
    if (!source) {
        xcb_connection_t* conn = x11_pointer_motion_detail::connection();
        if (conn == nullptr)
            return nullptr;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(conn, &xcb_input_id);
        if (extension == nullptr || extension->present == 0)
            return nullptr;
        // The iterator starts at the first screen, and its root window is the one used.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
        // Selecting comes before construction, so a refusal leaves neither a filter installed nor
        // a source stored.
        if (!select(root, true))
            return nullptr;
        // The constructor is private, which rules out `std::make_shared`.
        source.reset(new X11PointerMotion(extension->major_opcode, root));
        x11_pointer_motion_detail::shared() = source;
    }
    // Ids count upwards and are not reused within a source, so an old id cannot match a newer
    // listener.
    const int id = source->m_nextId++;
    source->m_listeners.emplace(id, std::move(listener));
    return std::make_unique<Subscription>(source, id);
}

bool X11PointerMotion::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    // Extensions share the generic event type and number their own events, so the opcode must
    // match as well as the event number.
    if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_MOTION)
        return false;
    // A listener may unsubscribe while it is told.
    const std::map<int, Listener> listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        if (m_listeners.count(id) != 0 && listener)
            listener();
    return false;
}

} // namespace quillbrook
