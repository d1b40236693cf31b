#pragma once

#include <QWidget>

namespace quillbrook {

// The keyboard's focus ring over a widget that paints none of its own (a card, a chip, a clickable
// row, a text button): a child that covers its target, lets the pointer through, and shows only
// while the target has the focus it got from the keyboard (Tab, Shift+Tab or a shortcut), never
// from a click.
class KeyboardRing : public QWidget {
public:
    // Adds a ring with corners of `radius` to `target`, which owns it.
    static void add(QWidget* target, double radius);
    // Starts noting what brought the focus (also done by the first ring).
    static void follow();
    // Whether the focused widget got the focus from the keyboard (Tab, Shift+Tab or a shortcut
    // after a key press), so that a ring shows on it.
    static bool focusFromKeyboard();
    // Whether the last press the application saw was a key, not the pointer (also before any).
    static bool lastPressWasKey();
    // Gives `target` the keyboard as the keyboard brings it, its ring shown, whatever was pressed
    // last: code handing the keyboard back where a keyboard user left it (a form cancelled, a part
    // made anew).
    static void giveFromKeyboard(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardRing(QWidget* target, double radius);

    double m_radius;
};

} // namespace quillbrook
