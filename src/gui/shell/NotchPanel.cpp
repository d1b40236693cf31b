#include "gui/shell/NotchPanel.h"

#include "app/platform/X11Desktop.h"
#include "gui/design/keyboard/PanelShortcut.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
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
    resignKey();
    hide();
}

void NotchPanel::makeKey() {
    if (!isVisible())
        return;
    if (!isActiveWindow()) {
        // The window to give the keyboard back to: another application's. After one of our own
        // dialogs closed, the window manager may have focused nothing or the closing dialog; the
        // window noted when the panel first took the keyboard stays.
        const std::uint32_t focus = X11Desktop::focusedWindow();
        if (focus != 0 && !X11Desktop::ownWindow(focus))
            m_previousFocus = focus;
    }
    activateWindow();
    // Qt asks with the time of the last event it saw; after a dialog the window manager may have
    // moved the focus with a later one, which would make the server ignore that request.
    X11Desktop::setFocus(static_cast<std::uint32_t>(winId()));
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
    if (m_dialogLevel && isVisible())
        X11Desktop::stackBelow(windowHandle(), dialog);
}

bool NotchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress && onPress)
        onPress();
    return QWidget::eventFilter(watched, event);
}

} // namespace quillbrook
