#pragma once

// The keys as they reach the application, by each way they come: from the window system, with the
// server's key code and time on every event, and from Qt's accessibility bridge, which takes every
// key the window system sends while a screen reader listens and sends on a copy without a time.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestspontaneevent.h>

#include <xcb/xproto.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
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
        native.event = static_cast<xcb_window_t>(window->winId());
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
// reads the server's next keys before it reads the screen reader's answers. The bridge waits for
// an answer `timesOutAfterMs` at most (Qt's is a tenth of a second); then it sends the copy of
// every key it holds at once.
class AccessibilityBridgeDelivery : public QObject {
public:
    static constexpr quint64 kBridgeTimeOutMs = 100;

    explicit AccessibilityBridgeDelivery(quint64 answersAfterMs = 0,
                                         quint64 timesOutAfterMs = kBridgeTimeOutMs)
        : m_answersAfterMs(answersAfterMs), m_timesOutAfterMs(timesOutAfterMs) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AccessibilityBridgeDelivery() override { QCoreApplication::instance()->removeEventFilter(this); }
    AccessibilityBridgeDelivery(const AccessibilityBridgeDelivery&) = delete;
    AccessibilityBridgeDelivery& operator=(const AccessibilityBridgeDelivery&) = delete;

    // Sends the copies of the keys the screen reader has answered by the server's time `now`, in
    // the order the keys came.
    void answerBy(quint64 now) {
        const bool timesOut = m_answersAfterMs > m_timesOutAfterMs;
        while (!m_held.empty() &&
               m_held.front().time + (timesOut ? m_timesOutAfterMs : m_answersAfterMs) <= now) {
            // Answered (a key the screen reader kept has no copy), or given up on: then every copy
            // held goes with it, kept or not, since no answer came.
            for (std::size_t sent = 0, count = timesOut ? m_held.size() : 1; sent < count; ++sent) {
                Held held = std::move(m_held.front());
                m_held.erase(m_held.begin());
                if (held.target != nullptr && (timesOut || !held.kept))
                    QCoreApplication::postEvent(held.target, held.copy.release());
            }
        }
        QCoreApplication::sendPostedEvents();
    }

    // Sends the copies of every key taken so far.
    void answerAll() { answerBy(std::numeric_limits<quint64>::max() / 2); }

    // The screen reader keeps the next key the bridge takes for itself (a command of its own): the
    // bridge sends no copy of it.
    void keepNext() { m_keepNext = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto copy = std::make_unique<QKeyEvent>(
            key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
            key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        const bool kept = std::exchange(m_keepNext, false);
        if (m_answersAfterMs == 0) {
            if (!kept)
                QCoreApplication::postEvent(watched, copy.release());
        } else {
            m_held.push_back({watched, std::move(copy), key->timestamp(), kept});
        }
        return true;
    }

private:
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QKeyEvent> copy;
        quint64 time;
        bool kept;
    };
    quint64 m_answersAfterMs;
    quint64 m_timesOutAfterMs;
    bool m_keepNext = false;
    std::vector<Held> m_held;
};

// Qt's shortcut map, asked as Qt's X11 platform asks it for a press the window did not claim: the
// `shortcutTakes` of `serverKeys` for a press at `time`.
inline std::function<bool()> shortcutMap(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                         quint64 time) {
    return [window, key, modifiers, time] {
        return qt_sendShortcutOverrideEvent(window, static_cast<ulong>(time), key, modifiers);
    };
}

// A key of the server: what Qt makes of it, and its X key code.
struct ServerKey {
    Qt::Key key;
    QString text;
    quint32 code;
};

// The letters of `word` (a to z) as the server's keys.
inline std::vector<ServerKey> serverLetters(const char* word) {
    std::vector<ServerKey> keys;
    for (const char* at = word; *at != '\0'; ++at) {
        const int offset = *at - 'a';
        keys.push_back({static_cast<Qt::Key>(Qt::Key_A + offset), QString(QLatin1Char(*at)),
                        static_cast<quint32>(110 + offset)});
    }
    return keys;
}

// `keys` typed into `window` from `time` on, a key every 30 ms, each let go 15 ms after its press.
// The bridge, where one hands the keys on, answers what is due as the server's time passes, but
// not for the last key: what comes next comes at once, read with it. The time after the last key.
inline quint64 typeKeys(QWindow* window, AccessibilityBridgeDelivery* bridge,
                        const std::vector<ServerKey>& keys, quint64 time) {
    for (std::size_t at = 0; at < keys.size(); ++at) {
        const ServerKey& key = keys[at];
        const bool last = at + 1 == keys.size();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            const quint64 when = time + (type == QEvent::KeyPress ? 0 : 15);
            serverKeys(window, {type}, key.key, key.text, key.code, when);
            if (last)
                continue;
            if (bridge != nullptr)
                bridge->answerBy(when);
            else
                QCoreApplication::sendPostedEvents();
        }
        time += 30;
    }
    return time;
}

// `key` pressed at `time` with `modifiers` (Control pressed before it and let go after it where
// held), its press offered to Qt's shortcut map.
inline void serverShortcut(QWindow* window, Qt::Key key, quint32 code, Qt::KeyboardModifiers modifiers,
                           quint64 time) {
    constexpr quint32 kControlCode = 37;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    if (control)
        serverKeys(window, {QEvent::KeyPress}, Qt::Key_Control, QString(), kControlCode, time, {},
                   Qt::ControlModifier);
    serverKeys(window, {QEvent::KeyPress}, key, QString(), code, time + 10,
               shortcutMap(window, key, modifiers, time + 10), modifiers);
    serverKeys(window, {QEvent::KeyRelease}, key, QString(), code, time + 20, {}, modifiers);
    if (control)
        serverKeys(window, {QEvent::KeyRelease}, Qt::Key_Control, QString(), kControlCode, time + 30);
}

} // namespace quillbrook::test
