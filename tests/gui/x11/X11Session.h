#pragma once

#include "support/EventWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace quillbrook::test {

// The X server the tests run on, driven like a user would: the pointer moved and clicked with
// XTest, the input shape of a window read back from the server.
class X11Session {
public:
    static xcb_connection_t* connection() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 != nullptr ? x11->connection() : nullptr;
    }
    static bool available() { return connection() != nullptr; }

    static xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

    static void movePointer(QPoint to) {
        xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(),
                            static_cast<std::int16_t>(to.x()), static_cast<std::int16_t>(to.y()), 0);
        xcb_flush(connection());
        settle();
    }

    // `button` 1 is the left button, 3 the right one.
    static void click(QPoint at, std::uint8_t button = 1) {
        movePointer(at);
        xcb_test_fake_input(connection(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection());
        settle();
    }

    // The keycode the server's keyboard map gives `keysym` (0 when no key carries it).
    static xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        xcb_connection_t* conn = connection();
        const xcb_setup_t* setup = xcb_get_setup(conn);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr);
        if (reply == nullptr)
            return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int key = 0; key < count && found == 0; ++key)
            for (int column = 0; column < reply->keysyms_per_keycode; ++column)
                if (symbols[key * reply->keysyms_per_keycode + column] == keysym) {
                    found = static_cast<xcb_keycode_t>(setup->min_keycode + key);
                    break;
                }
        std::free(reply);
        return found;
    }

    // Presses `keysym` on the real keyboard while `held` (modifier keysyms) are down, and lets
    // the events arrive.
    static void pressKey(xcb_keysym_t keysym, std::vector<xcb_keysym_t> held = {}) {
        xcb_connection_t* conn = connection();
        const auto send = [conn](std::uint8_t type, xcb_keysym_t symbol) {
            xcb_test_fake_input(conn, type, keycodeOf(symbol), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        };
        for (const xcb_keysym_t modifier : held)
            send(XCB_KEY_PRESS, modifier);
        send(XCB_KEY_PRESS, keysym);
        send(XCB_KEY_RELEASE, keysym);
        for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
            send(XCB_KEY_RELEASE, *modifier);
        xcb_flush(conn);
        settle();
    }

    // Lets the server's events arrive and Qt handle them.
    static void settle(int milliseconds = 60) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 3000) {
        return test::waitUntil(condition, milliseconds);
    }

    // The rectangles of a window's input region (kind XCB_SHAPE_SK_INPUT) or its bounding region.
    static std::vector<QRect> shapeRectangles(QWindow* window, xcb_shape_kind_t kind) {
        std::vector<QRect> result;
        xcb_connection_t* conn = connection();
        xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
            conn, xcb_shape_get_rectangles(conn, static_cast<xcb_window_t>(window->winId()), kind), nullptr);
        if (reply == nullptr)
            return result;
        const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply);
        for (int index = 0; index < xcb_shape_get_rectangles_rectangles_length(reply); ++index)
            result.emplace_back(rectangles[index].x, rectangles[index].y, rectangles[index].width,
                                rectangles[index].height);
        std::free(reply);
        return result;
    }

    // Announces a desktop work area on the root window, as a desktop with a top panel does.
    static void setWorkArea(QRect area) {
        xcb_connection_t* conn = connection();
        const char* name = "_NET_WORKAREA";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const std::uint32_t values[4] = {
            static_cast<std::uint32_t>(area.x()), static_cast<std::uint32_t>(area.y()),
            static_cast<std::uint32_t>(area.width()), static_cast<std::uint32_t>(area.height())};
        xcb_change_property(conn, XCB_PROP_MODE_REPLACE, root(), atom->atom, XCB_ATOM_CARDINAL, 32, 4,
                            values);
        std::free(atom);
        xcb_flush(conn);
    }

    // The position of each of `windows` among the root window's children, bottom first; -1 for
    // one that is not a child of the root.
    static std::vector<int> stackingPositions(const std::vector<xcb_window_t>& windows) {
        std::vector<int> positions(windows.size(), -1);
        xcb_connection_t* conn = connection();
        xcb_query_tree_reply_t* reply = xcb_query_tree_reply(conn, xcb_query_tree(conn, root()), nullptr);
        if (reply == nullptr)
            return positions;
        const xcb_window_t* children = xcb_query_tree_children(reply);
        for (int index = 0; index < xcb_query_tree_children_length(reply); ++index)
            for (std::size_t which = 0; which < windows.size(); ++which)
                if (children[index] == windows[which])
                    positions[which] = index;
        std::free(reply);
        return positions;
    }

    // Whether the window takes part in override-redirect (the window manager leaves it alone).
    static bool overrideRedirect(QWindow* window) {
        xcb_connection_t* conn = connection();
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
            conn, xcb_get_window_attributes(conn, static_cast<xcb_window_t>(window->winId())), nullptr);
        if (reply == nullptr)
            return false;
        const bool result = reply->override_redirect != 0;
        std::free(reply);
        return result;
    }
};

} // namespace quillbrook::test
