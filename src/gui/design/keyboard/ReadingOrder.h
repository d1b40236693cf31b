#pragma once

class QWidget;

namespace quillbrook {

// The Tab order of a part follows what it draws: top to bottom, and a column at a time where
// parts stand side by side. A kept part is put back in that order after each change to what it
// shows (a control made, shown, hidden or moved anywhere inside it), and again before any Tab
// or Backtab pressed in its window, so rows a view makes anew never join the end of the window's
// Tab order. The part's own place in the window's order (a page before the tab bar) is left to
// the window: its controls follow the part itself.
class ReadingOrder {
public:
    ReadingOrder() = delete;

    // Keeps `part` in reading order for as long as it lives.
    static void keep(QWidget* part);
    // Puts the controls inside `part` in reading order now, from their present places.
    static void apply(QWidget* part);
    // Puts the kept part that holds `widget` in reading order now, not on the next pass of the
    // event loop: for a view whose render hands the keyboard on by the order it just made.
    static void settle(QWidget* widget);
    // The window's own order of its parts: `widget` (with what Qt moves with it) right after
    // `anchor`, whatever either takes (a page before the tab bar, the setup's step before Back).
    static void placeAfter(QWidget* anchor, QWidget* widget);
};

} // namespace quillbrook
