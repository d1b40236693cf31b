#include "gui/shell/NotchPanel.h"

#include "app/platform/X11Desktop.h"
#include "gui/design/keyboard/PanelShortcut.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlatformSurfaceEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace quillbrook {
namespace notch_panel_detail {

// Escape with a list or menu open over the panel belongs to it: the key goes to the popup, which
// closes, and the keyboard goes back to the control it opened from. A combo box's list would close
// on the shortcut check of the key and leave the key to the panel's shortcut, which would close the
// panel as well.
class PopupEscape : public QObject {
public:
    explicit PopupEscape(QObject* owner) : QObject(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget() != nullptr &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace notch_panel_detail

NotchPanel::NotchPanel(bool translucent, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint),
      m_translucent(translucent) {
    setWindowTitle(QStringLiteral("Quillbrook"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setAttribute(Qt::WA_NoSystemBackground, translucent);
    setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Escape closes the innermost open thing only: a list or menu open over the panel
    // (`PopupEscape`), a sheet or form that owns it (they take it first through `ShortcutOverride`),
    // then the panel.
    new notch_panel_detail::PopupEscape(this);
    PanelShortcut::add(QKeySequence(Qt::Key_Escape), this, Qt::WindowShortcut, [this] {
        if (onEscape)
            onEscape();
    });
    const auto key = [this](QKeySequence sequence, std::function<void()> NotchPanel::*callback) {
        PanelShortcut::add(sequence, this, Qt::WindowShortcut, [this, callback] {
            if (this->*callback)
                (this->*callback)();
        });
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Comma), &NotchPanel::onSettings);
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), &NotchPanel::onQuit);
    for (int index = 0; index < 9; ++index)
        PanelShortcut::add(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index)), this,
                           Qt::WindowShortcut, [this, index] {
                               if (onNavigate)
                                   onNavigate(index);
                           });
}

void NotchPanel::setContent(QWidget* content) {
    while (QLayoutItem* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout()->addWidget(content);
}

void NotchPanel::orderFront() {
    if (!isVisible())
        show();
    if (!m_dialogLevel)
        raise();
}

void NotchPanel::orderOut() {
    m_keyboardToNextWindow = false;
    resignKey();
    hide();
}

void NotchPanel::makeKey() {
    if (!isVisible())
        return;
    if (!hasKeyboard()) {
        // The window to give the keyboard back to: another application's. After one of our own
        // dialogs closed, the window manager may have focused nothing or the closing dialog; the
        // window noted when the panel first took the keyboard stays.
        const std::uint32_t focus = X11Desktop::focusedWindow();
        if (focus != 0 && !X11Desktop::ownWindow(focus))
            m_previousFocus = focus;
    }
    takeKeyboard();
}

void NotchPanel::takeKeyboard() {
    activateWindow();
    // Qt asks with the time of the last event it saw; after a dialog the window manager may have
    // moved the focus with a later one, which would make the server ignore that request.
    X11Desktop::setFocus(static_cast<std::uint32_t>(winId()));
}

bool NotchPanel::hasKeyboard() const {
    // Qt counts a window active from the focus events it has read: while its native window is
    // replaced it no longer counts the old one, which the server still gives the keyboard, and
    // it would go on counting a window whose keyboard went elsewhere without telling it.
    if (!X11Desktop::available())
        return isActiveWindow();
    return internalWinId() != 0 && X11Desktop::focusedWindow() == internalWinId();
}

void NotchPanel::resignKey() {
    const std::uint32_t previous = m_previousFocus;
    m_previousFocus = 0;
    if (!isActiveWindow())
        return;
    // Hand the keyboard back to where it was; the window manager does not do it for a window
    // it does not manage.
    X11Desktop::setFocus(previous);
}

void NotchPanel::setDialogLevel(bool dialogOpen) {
    if (m_dialogLevel == dialogOpen)
        return;
    m_dialogLevel = dialogOpen;
    if (!dialogOpen)
        m_below = nullptr;
    if (!isVisible())
        return;
    // Lowered at once, so the dialog maps above it whatever the window manager does; once the
    // dialog is shown the panel comes back up to just below it (`stackBelow`). Closing the last
    // dialog brings it back to the top.
    if (dialogOpen)
        lower();
    else
        raise();
}

void NotchPanel::stackBelow(QWindow* dialog) {
    if (!m_dialogLevel)
        return;
    m_below = dialog;
    if (isVisible())
        X11Desktop::stackBelow(windowHandle(), dialog);
}

bool NotchPanel::event(QEvent* event) {
    if (event->type() == QEvent::WinIdChange)
        followWindow();
    return QWidget::event(event);
}

// Qt makes a new native window for the panel, and a new `QWindow`, when a child that draws
// through OpenGL (the web view) first enters it while it is shown: the old X window is destroyed
// and with it its keyboard focus (the server gives it to no window of ours, and the window
// manager does not give it back to a window it does not manage), the filters on the old
// `QWindow` and what was set on the X window.
void NotchPanel::followWindow() {
    QWindow* window = windowHandle();
    if (window == nullptr || window == m_window)
        return;
    const bool replaced = m_hadWindow;
    m_hadWindow = true;
    m_window = window;
    window->installEventFilter(this);
    if (!replaced)
        return;
    if (!isVisible())
        m_keyboardToNextWindow = false;
    if (onWindowReplaced)
        onWindowReplaced();
    // Below the open dialogs at once, and again once it is shown, so it never covers them.
    if (m_dialogLevel && m_below) {
        X11Desktop::stackBelow(window, m_below);
        m_belowForNextWindow = true;
    }
}

bool NotchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (m_window.isNull() || watched != m_window.data())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (onPress)
            onPress();
        break;
    case QEvent::PlatformSurface:
        // Asked while the old X window still exists: whether the server gives it the keyboard.
        if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            m_keyboardToNextWindow = isVisible() && hasKeyboard();
        break;
    case QEvent::Expose:
        if (m_belowForNextWindow && m_window->isExposed()) {
            m_belowForNextWindow = false;
            if (m_dialogLevel && m_below)
                X11Desktop::stackBelow(m_window, m_below);
        }
        // The server gives the keyboard only to a window on screen.
        if (m_keyboardToNextWindow && m_window->isExposed()) {
            m_keyboardToNextWindow = false;
            takeKeyboard();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillbrook
