#include "gui/design/keyboard/KeyboardRing.h"

#include "gui/design/keyboard/KeyboardFocus.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>

namespace quillbrook {

namespace keyboard_ring_detail {

// Whether `object` is a widget. Also asked of the web engine's objects, whose classes carry no type
// information the sanitizer can read; the call is a plain QObject one, so its dynamic-type check is
// off for this one function.
__attribute__((no_sanitize("vptr"))) bool isWidget(const QObject* object) {
    return object->isWidgetType();
}

// Remembers whether the last press the application saw came from the keyboard or the pointer.
// Qt hands the focus on with the Tab reason also when the focused control is disabled, as a
// button clicked with the pointer is while its work runs; the ring then stays away.
class LastPress : public QObject {
public:
    static bool wasKey() { return instance().m_key; }

    static void follow() { instance(); }

    // Whether the focus the application's focused widget holds came from the keyboard.
    static bool focusFromKey() { return instance().m_focusFromKey; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            m_key = true;
            m_activating = false;
            break;
        case QEvent::WindowActivate:
            // Qt gives a window made active the focus with the Tab reason when nothing in it
            // held the focus: no key brought it. A window that holds a focused control (the panel
            // a menu closed over) gives it back for the window's own reason instead.
            if (QWidget* window = QApplication::activeWindow(); watched == window)
                m_activating = window->focusWidget() == nullptr;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            m_key = false;
            pointerPressed(watched);
            break;
        case QEvent::FocusIn: {
            // A window's own focus (the panel's, given back by the window system once a menu over
            // it closed) says nothing of how its focused control got the focus.
            if (!isWidget(watched))
                break;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            m_focusFromKey = m_key && !m_activating &&
                             (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                              reason == Qt::ShortcutFocusReason);
            // Back from a menu or a dialog to the control the keyboard left for it: its ring comes
            // back, unless the pointer was pressed meanwhile.
            if ((reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) && m_away &&
                watched == m_away.data())
                m_focusFromKey = true;
            // The widget's own focus ends the activation, not the window's (compared by address: the
            // object may belong to another library).
            if (QWidget* focused = QApplication::focusWidget(); watched == focused) {
                m_activating = false;
                // The focus moving into a menu or a list opened over a control keeps that control
                // as the one to come back to.
                // So does the focus moving into another window of the application's own (a file
                // dialog): it comes back to that control as the dialog closes.
                if (QApplication::activePopupWidget() == nullptr) {
                    if (!m_away || m_away->window() == focused->window())
                        m_away = nullptr;
                    m_focused = focused;
                }
            }
            break;
        }
        case QEvent::FocusOut: {
            // Compared by address too: the object losing the focus may belong to another library
            // (the web view's), whose type a member call cannot be checked against. A menu opened
            // with a key takes the ring along also from a control that showed none yet (one the
            // window's activation focused): the keyboard is in use, and the ring comes back with it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A dialog's own control losing the focus as the dialog closes does not take the place
            // of the control the keyboard left in another window for that dialog.
            if (m_focused && watched == m_focused.data() &&
                (!m_away || m_away->window() == m_focused->window()) &&
                ((m_focusFromKey && reason == Qt::ActiveWindowFocusReason) ||
                 ((m_focusFromKey || m_key) && reason == Qt::PopupFocusReason)))
                m_away = m_focused;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    LastPress() : QObject(qApp) { qApp->installEventFilter(this); }

    // The pointer takes over from the keyboard: the focused control keeps the focus but shows no
    // ring, and Qt's own controls (which draw theirs while their window says the keyboard moved the
    // focus last, a mark Qt never takes back) drop theirs until the keyboard moves it again.
    void pointerPressed(QObject* watched) {
        m_away = nullptr;
        if (m_focusFromKey) {
            m_focusFromKey = false;
            repaintFocused();
        }
        if (!isWidget(watched))
            return;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window->setAttribute(Qt::WA_KeyboardFocusChange, false);
            if (QWidget* focused = window->focusWidget())
                focused->update();
        }
    }

    // The focused control and the frame around it (an editor's well) draw its ring.
    static void repaintFocused() {
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->update();
            if (QWidget* frame = focused->parentWidget())
                frame->update();
        }
    }

public:
    // The keyboard handed to `target` by code, where a keyboard user left it: as if a key brought it.
    static void handOver(QWidget* target) {
        LastPress& last = instance();
        last.m_key = true;
        last.m_activating = false;
        last.m_away = nullptr;
        // Qt's own controls draw their ring by the window's mark.
        target->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        if (target->hasFocus()) {
            last.m_focusFromKey = true;
            repaintFocused();
            return;
        }
        target->setFocus(Qt::TabFocusReason);
        // A window not active yet gives it the focus when it is: the ring comes with it.
        if (!target->hasFocus())
            last.m_away = target;
    }

private:
    static LastPress& instance() {
        // Made with the first ring, as a child of the application, and made again should the
        // application be made again.
        static QPointer<LastPress> last;
        if (!last)
            last = new LastPress;
        return *last;
    }

    // Until the first press, a focus the Tab reason brings is the keyboard's.
    bool m_key = true;
    bool m_focusFromKey = false;
    // Between a window's activation and the focus it gives a widget.
    bool m_activating = false;
    // The control whose keyboard ring went with the focus to a menu or another window.
    QPointer<QWidget> m_away;
    // The application's focused widget, as its own focus event found it.
    QPointer<QWidget> m_focused;
};

} // namespace keyboard_ring_detail

void KeyboardRing::follow() {
    keyboard_ring_detail::LastPress::follow();
}

bool KeyboardRing::focusFromKeyboard() {
    return keyboard_ring_detail::LastPress::focusFromKey();
}

bool KeyboardRing::lastPressWasKey() {
    return keyboard_ring_detail::LastPress::wasKey();
}

void KeyboardRing::giveFromKeyboard(QWidget* target) {
    keyboard_ring_detail::LastPress::handOver(target);
}

void KeyboardRing::add(QWidget* target, double radius) {
    keyboard_ring_detail::LastPress::follow();
    new KeyboardRing(target, radius);
}

KeyboardRing::KeyboardRing(QWidget* target, double radius) : QWidget(target), m_radius(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    target->installEventFilter(this);
}

bool KeyboardRing::eventFilter(QObject* watched, QEvent* event) {
    auto* target = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Laid over the target while it holds the focus; whether it draws is the one rule's
        // (`KeyboardFocus::shows`), so a click shows none and the window made active again brings
        // it back.
        setGeometry(target->rect());
        raise();
        show();
        update();
        break;
    case QEvent::FocusOut:
        hide();
        break;
    case QEvent::Resize:
        setGeometry(target->rect());
        break;
    default:
        break;
    }
    return false;
}

void KeyboardRing::paintEvent(QPaintEvent*) {
    if (!KeyboardFocus::shows(parentWidget()))
        return;
    QPainter painter(this);
    KeyboardFocus::paintRing(painter, this, QRectF(rect()), m_radius);
}

} // namespace quillbrook
