#pragma once

// The keys as they reach the application, by each way they come: from the window system, with the
// server's key code and time on every event, and from Qt's accessibility bridge, which takes every
// key the window system sends while a screen reader listens and sends on a copy without a time.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <xcb/xproto.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace quillbrook::test {

// Key presses and releases of one key that the server sent at `time` and the application read
// together (a held key's repeat is a release and a press at one time), handed to `window` as Qt's
// X11 platform hands them on: each of the server's events goes to the application's native event
// filters first, all of them before Qt hands on any; then, in order, a press is offered to the
// shortcuts (a shortcut override, to the window) and each key event goes to the window. Where the
// window leaves the press to the shortcuts, `shortcutTakes` stands for Qt's shortcut map: it says
// whether a shortcut took the press, which then goes no further. `modifiers` are those held with
// the key.
inline void serverKeys(QWindow* window, const std::vector<QEvent::Type>& types, Qt::Key key,
                       const QString& text, quint32 code, quint64 time,
                       const std::function<bool()>& shortcutTakes = {},
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const QEvent::Type type : types) {
        xcb_key_press_event_t native{};
        native.response_type = type == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        native.detail = static_cast<xcb_keycode_t>(code);
        native.time = static_cast<xcb_timestamp_t>(time);
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"),
                                                                &native, &result);
    }
    for (const QEvent::Type type : types) {
        if (type == QEvent::KeyPress) {
            QKeyEvent offered(QEvent::ShortcutOverride, key, modifiers, code, 0, 0, text);
            offered.setTimestamp(time);
            QSpontaneKeyEvent::setSpontaneous(&offered);
            QApplication::instance()->notify(window, &offered);
            if (!offered.isAccepted() && shortcutTakes && shortcutTakes())
                continue;
        }
        QKeyEvent event(type, key, modifiers, code, 0, 0, text);
        event.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(window, &event);
    }
}

// While it lives, hands the keys on as Qt's accessibility bridge does while a screen reader
// listens: it takes every key event the window system sends a window before any other filter
// sees it, and once the screen reader has seen it, sends the window a copy that keeps the key, its
// codes, its text and Qt's repeat mark, and has no time. Made after the application's own filters,
// so it stands before them, as the bridge does.
//
// The screen reader answers at once (the copy is posted as the key is taken, and goes when the
// posted events are sent), or, made with `answersAfterMs`, late: its answers are held back until
// `answerBy` is told a server time at least that much after the key's, as when the application
// reads the server's next keys before it reads the screen reader's answers.
class AccessibilityBridgeDelivery : public QObject {
public:
    explicit AccessibilityBridgeDelivery(quint64 answersAfterMs = 0) : m_answersAfterMs(answersAfterMs) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AccessibilityBridgeDelivery() override { QCoreApplication::instance()->removeEventFilter(this); }
    AccessibilityBridgeDelivery(const AccessibilityBridgeDelivery&) = delete;
    AccessibilityBridgeDelivery& operator=(const AccessibilityBridgeDelivery&) = delete;

    // Sends the copies of the keys the screen reader has answered by the server's time `now`, in
    // the order the keys came.
    void answerBy(quint64 now) {
        while (!m_held.empty() && m_held.front().time + m_answersAfterMs <= now) {
            Held held = std::move(m_held.front());
            m_held.erase(m_held.begin());
            if (held.target != nullptr)
                QCoreApplication::postEvent(held.target, held.copy.release());
        }
        QCoreApplication::sendPostedEvents();
    }

    // Sends the copies of every key taken so far.
    void answerAll() { answerBy(std::numeric_limits<quint64>::max() - m_answersAfterMs); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto copy = std::make_unique<QKeyEvent>(
            key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
            key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        if (m_answersAfterMs == 0)
            QCoreApplication::postEvent(watched, copy.release());
        else
            m_held.push_back({watched, std::move(copy), key->timestamp()});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> copy;
        quint64 time;
    };
    quint64 m_answersAfterMs;
    std::vector<Held> m_held;
};

} // namespace quillbrook::test
