/*
 * Sends X11 requests over the connection Qt already holds, and asks the server about focus, the
 * window tree and the compositor. The public functions keep no state: each fetches what it needs
 * and gives up early without a connection or a native window. Requests that wait for a reply or an
 * error make a round trip to the server, and the replies and errors they receive are freed here.
 * `stackBelow` relies on `topLevelOf` to find a window it can be stacked against.
 */
#include "app/platform/X11Desktop.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace quillbrook {
namespace x11_desktop_detail {

// Null without an application object, with a plain QCoreApplication, or on another platform such
// as Wayland. The connection belongs to Qt and must not be closed by callers.
xcb_connection_t* connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* conn, const char* name) {
    // The 1 asks for the atom only if it exists, so a name nobody has used yet gives XCB_ATOM_NONE
    // instead of being created on the server.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(conn, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

// X11 positions are signed 16-bit. Clamping turns 40000 into 32767, where a bare cast would wrap
// it to -25536.
std::int16_t toInt16(double value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

// Sizes are unsigned 16-bit: -3 becomes 0, and 70000 becomes 65535 instead of wrapping to 4464.
std::uint16_t toUInt16(double value) {
    return static_cast<std::uint16_t>(std::clamp(std::lround(value), 0L, 65535L));
}

} // namespace x11_desktop_detail

bool X11Desktop::available() {
    return x11_desktop_detail::connection() != nullptr;
}

bool X11Desktop::hasCompositor() {
    xcb_connection_t* conn = x11_desktop_detail::connection();
    if (conn == nullptr)
        return false;
    const xcb_atom_t selection = x11_desktop_detail::atom(conn, "_NET_WM_CM_S0");
    // If no client ever created the atom, nobody can own the selection.
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, selection), nullptr);
    if (reply == nullptr)
        return false;
    const bool owned = reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

bool X11Desktop::setInputShape(QWindow* window, const QRect& region) {
    using namespace x11_desktop_detail;
    xcb_connection_t* conn = connection();
    // The handle is tested before `winId()` is called, because `winId()` would create a native
    // window that does not exist yet.
    if (conn == nullptr || window == nullptr || window->handle() == nullptr)
        return false;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(conn, &xcb_shape_id);
    if (shape == nullptr || !shape->present)
        return false;
    // X11 counts in device pixels. At a ratio of 1.5, a region at 10,20 of size 101x40 becomes
    // 15,30 of size 152x60, as 151.5 rounds up.
    const double ratio = window->devicePixelRatio();
    xcb_rectangle_t rectangle{toInt16(region.x() * ratio), toInt16(region.y() * ratio),
                              toUInt16(region.width() * ratio), toUInt16(region.height() * ratio)};
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The new shape replaces the earlier one. An empty region sends zero rectangles, which leaves
    // no input area at all, so the pointer passes through the whole window.
    xcb_shape_rectangles(conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                         region.isEmpty() ? 0 : 1, &rectangle);
    // The request has no reply to wait for, so without a flush it could sit in the output buffer.
    // True therefore means sent, not confirmed.
    xcb_flush(conn);
    return true;
}

bool X11Desktop::ownWindow(std::uint32_t window) {
    if (window == 0)
        return false;
    // Windows without a handle are skipped, since asking for their id would create them.
    for (QWindow* candidate : QGuiApplication::allWindows())
        if (candidate->handle() != nullptr && static_cast<std::uint32_t>(candidate->winId()) == window)
            return true;
    return false;
}

std::uint32_t X11Desktop::focusedWindow() {
    xcb_connection_t* conn = x11_desktop_detail::connection();
    if (conn == nullptr)
        return 0;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr);
    if (reply == nullptr)
        return 0;
    const std::uint32_t focus = reply->focus;
    std::free(reply);
    // "None" and "PointerRoot" are not windows.
    return focus > XCB_INPUT_FOCUS_POINTER_ROOT ? focus : 0;
}

void X11Desktop::setFocus(std::uint32_t window) {
    xcb_connection_t* conn = x11_desktop_detail::connection();
    if (conn == nullptr)
        return;
    // With PointerRoot the focus follows the pointer. It is also the fallback passed below, for
    // when the focused window stops being viewable.
    const xcb_window_t target =
        window != 0 ? window : static_cast<xcb_window_t>(XCB_INPUT_FOCUS_POINTER_ROOT);
    // Checked, so a window that has gone meanwhile ends in an error we consume here.
    const xcb_void_cookie_t cookie =
        xcb_set_input_focus_checked(conn, XCB_INPUT_FOCUS_POINTER_ROOT, target, XCB_CURRENT_TIME);
    if (xcb_generic_error_t* error = xcb_request_check(conn, cookie))
        std::free(error);
}

// Climbs parent by parent until the next one is the root. For a client inside a decoration inside
// a frame, it passes the first two and returns the frame.
std::uint32_t X11Desktop::topLevelOf(std::uint32_t window) {
    xcb_connection_t* conn = x11_desktop_detail::connection();
    if (conn == nullptr || window == 0)
        return 0;
    xcb_window_t current = window;
    // A window manager nests a client at most a few levels deep; the bound only guards a loop.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* reply = xcb_query_tree_reply(conn, xcb_query_tree(conn, current), nullptr);
        // No reply means that the window went away during the climb.
        if (reply == nullptr)
            return 0;
        const xcb_window_t parent = reply->parent;
        const xcb_window_t root = reply->root;
        std::free(reply);
        // The root has no parent, so passing the root itself returns it.
        if (parent == root || parent == XCB_WINDOW_NONE)
            return current;
        current = parent;
    }
    return 0;
}

bool X11Desktop::stackBelow(QWindow* window, QWindow* above) {
    xcb_connection_t* conn = x11_desktop_detail::connection();
    if (conn == nullptr || window == nullptr || above == nullptr || window->handle() == nullptr ||
        above->handle() == nullptr)
        return false;
    // X11 accepts only a true sibling here. Under a reparenting window manager `above` sits inside
    // a frame, so the frame has to be named instead.
    const std::uint32_t sibling = topLevelOf(static_cast<std::uint32_t>(above->winId()));
    if (sibling == 0)
        return false;
    // Values must follow the order of the mask bits: sibling first, then stack mode.
    const std::uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    const xcb_void_cookie_t cookie =
        xcb_configure_window_checked(conn, static_cast<xcb_window_t>(window->winId()),
                                     XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    if (xcb_generic_error_t* error = xcb_request_check(conn, cookie)) {
        std::free(error);
        return false;
    }
    return true;
}

bool X11Desktop::setTransientFor(QWindow* window, QWindow* parent) {
    xcb_connection_t* conn = x11_desktop_detail::connection();
    if (conn == nullptr || window == nullptr || parent == nullptr || window->handle() == nullptr ||
        parent->handle() == nullptr)
        return false;
    // Format 32 makes the server read one 32-bit item, so the id is narrowed from Qt's
    // pointer-sized type first.
    const auto parentId = static_cast<xcb_window_t>(parent->winId());
    const xcb_void_cookie_t cookie =
        xcb_change_property_checked(conn, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                                    XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parentId);
    if (xcb_generic_error_t* error = xcb_request_check(conn, cookie)) {
        std::free(error);
        return false;
    }
    return true;
}

} // namespace quillbrook
