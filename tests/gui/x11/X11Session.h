#pragma once

#include "app/platform/X11Desktop.h"
#include "support/EventWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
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

    // Moves the pointer to `at` and presses and releases `button` there (1 left, 3 right). A click
    // where the last one was waits out the double-click interval first, as two separate clicks of
    // a user do: sooner, it would be a double-click's second click.
    static void click(QPoint at, std::uint8_t button = 1) {
        static QElapsedTimer last;
        static QPoint lastAt;
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        if (last.isValid() && (at - lastAt).manhattanLength() <= 2 * distance && last.elapsed() <= interval)
            settle(static_cast<int>(interval - last.elapsed()) + 20);
        movePointer(at);
        pressAndRelease(button);
        last.start();
        lastAt = at;
        settle();
    }

    // Two clicks of `button` at `at` in quick succession, as a user's double-click: the second comes
    // after the first has been handled (what it changed drawn), within the double-click interval.
    static void doubleClick(QPoint at, std::uint8_t button = 1) {
        movePointer(at);
        pressAndRelease(button);
        settle(80);
        pressAndRelease(button);
        settle();
    }

    static void pressAndRelease(std::uint8_t button) {
        xcb_test_fake_input(connection(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection());
    }

    // One notch of the wheel (down, or up) with the pointer resting at `at`.
    static void wheel(QPoint at, bool down = true) {
        movePointer(at);
        settle(30);
        pressAndRelease(down ? 5 : 4);
        settle();
    }

    // The keycode the server's keyboard map gives `keysym` (0 when no key carries it).
    static xcb_keycode_t keycodeOf(xcb_keysym_t keysym) { return keyFor(keysym).first; }

    // The key carrying `keysym` and whether Shift selects it (the keysym stands in the second
    // column of the server's map); {0, false} when no key carries it. Unshifted keys come first.
    static std::pair<xcb_keycode_t, bool> keyFor(xcb_keysym_t keysym) {
        xcb_connection_t* conn = connection();
        const xcb_setup_t* setup = xcb_get_setup(conn);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr);
        if (reply == nullptr)
            return {0, false};
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        const int columns = reply->keysyms_per_keycode;
        std::pair<xcb_keycode_t, bool> found{0, false};
        for (int column = 0; column < columns && found.first == 0; ++column)
            for (int key = 0; key < count; ++key)
                if (symbols[key * reply->keysyms_per_keycode + column] == keysym) {
                    found = {static_cast<xcb_keycode_t>(setup->min_keycode + key), column % 2 == 1};
                    break;
                }
        std::free(reply);
        return found;
    }

    // Types `text` (printable ASCII) on the real keyboard, Shift held where the key map needs it,
    // and lets the events arrive. False when a character has no key.
    static bool type(const std::string& text) {
        xcb_connection_t* conn = connection();
        const xcb_keycode_t shift = keycodeOf(0xffe1); // Shift_L
        bool typed = true;
        for (const char character : text) {
            const auto [code, shifted] =
                keyFor(static_cast<xcb_keysym_t>(static_cast<unsigned char>(character)));
            if (code == 0) {
                typed = false;
                continue;
            }
            if (shifted)
                xcb_test_fake_input(conn, XCB_KEY_PRESS, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(conn, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(conn, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            if (shifted)
                xcb_test_fake_input(conn, XCB_KEY_RELEASE, shift, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_flush(conn);
            settle(10);
        }
        settle(120);
        return typed;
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
        if (afterKey())
            afterKey()();
    }

    // What runs after each `pressKey` once its events arrived, when anything: a walk's rules,
    // checked after every key of a path, not only its last.
    static std::function<void()>& afterKey() {
        static std::function<void()> check;
        return check;
    }

    // Holds `keysym` down on the real keyboard for `milliseconds` while `held` (modifier keysyms)
    // are down, as a user's finger does: the server repeats it past its repeat delay (turned on
    // here, as it is on a desktop), then the key and the modifiers come up.
    static void holdKey(xcb_keysym_t keysym, int milliseconds, std::vector<xcb_keysym_t> held = {}) {
        xcb_connection_t* conn = connection();
        const std::uint32_t repeat = XCB_AUTO_REPEAT_MODE_ON;
        xcb_change_keyboard_control(conn, XCB_KB_AUTO_REPEAT_MODE, &repeat);
        const auto send = [conn](std::uint8_t type, xcb_keysym_t symbol) {
            xcb_test_fake_input(conn, type, keycodeOf(symbol), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_flush(conn);
        };
        for (const xcb_keysym_t modifier : held)
            send(XCB_KEY_PRESS, modifier);
        send(XCB_KEY_PRESS, keysym);
        settle(milliseconds);
        send(XCB_KEY_RELEASE, keysym);
        for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
            send(XCB_KEY_RELEASE, *modifier);
        settle();
    }

    // Lets the server's events arrive and Qt handle them.
    static void settle(int milliseconds = 60) { test::processEventsFor(milliseconds); }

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

    // The parent of `window` in the server's tree (XCB_NONE for the root or on failure).
    static xcb_window_t parentOf(xcb_window_t window) {
        xcb_connection_t* conn = connection();
        xcb_query_tree_reply_t* reply = xcb_query_tree_reply(conn, xcb_query_tree(conn, window), nullptr);
        if (reply == nullptr)
            return XCB_NONE;
        const xcb_window_t parent = reply->parent;
        std::free(reply);
        return parent;
    }

    // The child of the root that holds `window`: the window itself, or the frame a window manager
    // put around it. That is what stacks among the root's children.
    static xcb_window_t toplevelOf(xcb_window_t window) { return X11Desktop::topLevelOf(window); }
    static xcb_window_t toplevelOf(const QWindow* window) {
        return toplevelOf(static_cast<xcb_window_t>(window->winId()));
    }

    // Whether the window is mapped and all its ancestors are: on screen unless covered.
    static bool viewable(const QWindow* window) {
        xcb_connection_t* conn = connection();
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
            conn, xcb_get_window_attributes(conn, static_cast<xcb_window_t>(window->winId())), nullptr);
        if (reply == nullptr)
            return false;
        const bool result = reply->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(reply);
        return result;
    }

    // Whether `upper` stacks above `lower` on the screen (through their frames, if managed).
    static bool stacksAbove(xcb_window_t upper, xcb_window_t lower) {
        const std::vector<int> order = stackingPositions({toplevelOf(upper), toplevelOf(lower)});
        return order[0] >= 0 && order[1] >= 0 && order[0] > order[1];
    }
    static bool stacksAbove(const QWindow* upper, const QWindow* lower) {
        return stacksAbove(toplevelOf(upper), toplevelOf(lower));
    }

    // The window the server sends key presses to.
    static xcb_window_t inputFocus() {
        xcb_connection_t* conn = connection();
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr);
        if (reply == nullptr)
            return XCB_NONE;
        const xcb_window_t focus = reply->focus;
        std::free(reply);
        return focus;
    }

    // The child of the root under the pointer (XCB_NONE over the bare root).
    static xcb_window_t toplevelUnderPointer() {
        xcb_connection_t* conn = connection();
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(conn, xcb_query_pointer(conn, root()), nullptr);
        if (reply == nullptr)
            return XCB_NONE;
        const xcb_window_t child = reply->child;
        std::free(reply);
        return child;
    }

    // Whether key presses go to `window` now: the server's input focus is on it or inside it, or,
    // with the focus following the pointer (none set, or the root), the pointer is over it.
    static bool hasInputFocus(const QWindow* window) {
        const auto target = static_cast<xcb_window_t>(window->winId());
        const xcb_window_t focus = inputFocus();
        // On the root itself the server sends keys to the window under the pointer as well.
        if (focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == root())
            return toplevelUnderPointer() == toplevelOf(target);
        for (xcb_window_t inside = focus; inside != XCB_NONE && inside != root(); inside = parentOf(inside))
            if (inside == target)
                return true;
        return false;
    }

    // Saves the whole screen, as the user sees it, to `file`.
    static bool saveScreen(const QString& file) {
        return QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    }

    // The window named in `window`'s WM_TRANSIENT_FOR, 0 when none.
    static xcb_window_t transientFor(xcb_window_t window) {
        xcb_connection_t* conn = connection();
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        if (reply == nullptr)
            return 0;
        xcb_window_t result = 0;
        if (xcb_get_property_value_length(reply) >= 4)
            result = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return result;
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

// The first visible widget of type T under `root` that `matches` takes (any, when empty). Several
// views are not QObject classes of their own, so they are found by their C++ type.
template <typename T> T* visibleChild(const QWidget& root, const std::function<bool(T*)>& matches = {}) {
    for (QWidget* child : root.findChildren<QWidget*>())
        if (auto* widget = dynamic_cast<T*>(child);
            widget && widget->isVisible() && (!matches || matches(widget)))
            return widget;
    return nullptr;
}

// The keysyms the tests press (a letter's keysym is its ASCII code).
namespace keysym {
inline constexpr xcb_keysym_t kTab = 0xff09;
inline constexpr xcb_keysym_t kReturn = 0xff0d;
inline constexpr xcb_keysym_t kKeypadEnter = 0xff8d;
inline constexpr xcb_keysym_t kEscape = 0xff1b;
inline constexpr xcb_keysym_t kBackSpace = 0xff08;
inline constexpr xcb_keysym_t kLeft = 0xff51;
inline constexpr xcb_keysym_t kRight = 0xff53;
inline constexpr xcb_keysym_t kEnd = 0xff57;
inline constexpr xcb_keysym_t kF10 = 0xffc7;
inline constexpr xcb_keysym_t kShift = 0xffe1;
inline constexpr xcb_keysym_t kControl = 0xffe3;
inline constexpr xcb_keysym_t kAlt = 0xffe9;
} // namespace keysym

} // namespace quillbrook::test
