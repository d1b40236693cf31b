#pragma once

#include <QRect>

#include <cstdint>

class QWindow;

namespace quillbrook {

// The few X11 requests the panel needs that Qt does not offer: the input shape that lets clicks
// through a window's transparent parts, whether a compositor runs (without one, transparent
// pixels show as black), and the keyboard focus of a window the window manager does not manage.
// Every call does nothing and reports failure when the application does not run on X11.
class X11Desktop {
public:
    X11Desktop() = delete;

    // Whether the application talks to an X server.
    static bool available();
    // Whether a compositing manager owns the screen's "_NET_WM_CM_S0" selection.
    static bool hasCompositor();
    // Restricts where `window` takes pointer input to `region` (logical pixels, window
    // coordinates); the rest of the window lets the pointer through to what lies below. False
    // when the window has no X window yet or the server lacks the shape extension.
    static bool setInputShape(QWindow* window, const QRect& region);
    // The window that has the keyboard focus, 0 when none (or not on X11).
    static std::uint32_t focusedWindow();
    // Whether `window` is one of this application's own X windows (the panel, a dialog, a menu),
    // one that Qt still hands events to.
    static bool ownWindow(std::uint32_t window);
    // Gives the keyboard focus to `window` (0: the window under the pointer). A window that has
    // gone meanwhile is ignored.
    static void setFocus(std::uint32_t window);
    // Puts `window` just below the top-level window that holds `above`: its frame where a window
    // manager reparented it, else `above` itself. For an override-redirect window, which the
    // window manager never restacks. False when either has no X window or the request failed.
    static bool stackBelow(QWindow* window, QWindow* above);
    // Names `parent` in the WM_TRANSIENT_FOR of `window`, which may be shown already (Qt writes
    // it only as it shows a window). False when either has no X window or the request failed.
    static bool setTransientFor(QWindow* window, QWindow* parent);
    // The top-level window (a child of the root: a window manager's frame, or the window itself)
    // that holds `window`; 0 when there is none.
    static std::uint32_t topLevelOf(std::uint32_t window);
};

} // namespace quillbrook
