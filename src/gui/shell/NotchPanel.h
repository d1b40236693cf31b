#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

namespace quillbrook {

// The panel's window: frameless, above other windows and outside the window manager's control
// (override-redirect on X11), so it shows on every workspace and never takes a title bar or a
// taskbar entry. It shows once without taking the keyboard, and takes it when the controller
// makes it key. With a compositor its background is transparent; without one the controller
// clips it to the visible shape with a mask.
class NotchPanel : public QWidget {
    Q_OBJECT

public:
    explicit NotchPanel(bool translucent, QWidget* parent = nullptr);

    // Escape while the panel has the keyboard; empty: nothing happens.
    std::function<void()> onEscape;
    // Ctrl+1 … Ctrl+9 while the panel has the keyboard, as 0 … 8.
    std::function<void(int)> onNavigate;
    // A pointer button pressed anywhere in the window.
    std::function<void()> onPress;

    bool isTranslucent() const { return m_translucent; }
    // The single view that fills the window.
    void setContent(QWidget* content);

    // Shows the window and puts it above the others.
    void orderFront();
    void orderOut();
    // Takes the keyboard; `resignKey` gives it back to the window that had it before (not to a
    // dialog of the application that had it meanwhile).
    void makeKey();
    void resignKey();
    // While a window of the application's own (a dialog) is open the panel steps down from above
    // every window: it is lowered, then kept just below the dialog (`stackBelow`), and no longer
    // raised; afterwards it is raised again.
    void setDialogLevel(bool dialogOpen);
    bool atDialogLevel() const { return m_dialogLevel; }
    // Puts the panel just below `dialog`'s top-level window, while at the dialog level.
    void stackBelow(QWindow* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_translucent;
    bool m_dialogLevel = false;
    std::uint32_t m_previousFocus = 0;
};

} // namespace quillbrook
