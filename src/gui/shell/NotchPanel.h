#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>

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
    // Ctrl+, and Ctrl+Q while the panel has the keyboard (the menu shows them).
    std::function<void()> onSettings;
    std::function<void()> onQuit;
    // A pointer button pressed anywhere in the window.
    std::function<void()> onPress;
    // Qt replaced the window's native window with a new one (a web view, drawn through OpenGL,
    // entered the open panel): what was set on the old X window is to be set again.
    std::function<void()> onWindowReplaced;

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
    // Whether the panel has the keyboard: on X11, whether the server gives its window the
    // keyboard focus; elsewhere, whether Qt counts its window active.
    bool hasKeyboard() const;
    // While a window of the application's own (a dialog) is open the panel steps down from above
    // every window: it is lowered, then kept just below the dialog (`stackBelow`), and no longer
    // raised; afterwards it is raised again.
    void setDialogLevel(bool dialogOpen);
    bool atDialogLevel() const { return m_dialogLevel; }
    // Puts the panel just below `dialog`'s top-level window, while at the dialog level.
    void stackBelow(QWindow* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void followWindow();
    void takeKeyboard();

    bool m_translucent;
    bool m_dialogLevel = false;
    std::uint32_t m_previousFocus = 0;
    // The native window watched for presses, exposure and its end; null before the first.
    QPointer<QWindow> m_window;
    bool m_hadWindow = false;
    // The native window that had the keyboard went while the panel stayed shown: its successor
    // takes the keyboard once it is on screen.
    bool m_keyboardToNextWindow = false;
    // The dialog the panel was last put below while at the dialog level; a new native window,
    // which the server maps above every other, goes below it again once it is on screen.
    QPointer<QWindow> m_below;
    bool m_belowForNextWindow = false;
};

} // namespace quillbrook
