#include "gui/design/keyboard/KeyRepeat.h"

#include "app/platform/X11KeyEvents.h"
#include "gui/design/keyboard/ReturnKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace quillbrook {

namespace {

KeyRepeat* installed() {
    QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr ? application->findChild<KeyRepeat*>(QString(), Qt::FindDirectChildrenOnly)
                                  : nullptr;
}

// Whether `widget` takes Return as text (a new line), so a held Return writes a line per repeat.
bool writesLines(const QWidget* widget) {
    return qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

// Whether `key` moves the keyboard (between controls, or within one), rather than acting or typing.
bool movesTheKeyboard(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// Whether `object` is a window. Also asked of the web engine's objects, whose classes carry no type
// information the sanitizer can read; the call is a plain QObject one, so its dynamic-type check is
// off for this one function.
__attribute__((no_sanitize("vptr"))) bool isWindow(const QObject* object) {
    return object->isWindowType();
}

} // namespace

KeyRepeat::KeyRepeat(QObject* parent)
    : QObject(parent),
      m_serverKeys(std::make_unique<X11KeyEvents>(
          [this](bool pressed, quint32 code, quint64 time) { serverKey(pressed, code, time); })) {}

KeyRepeat::~KeyRepeat() = default;

void KeyRepeat::install() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || installed() != nullptr)
        return;
    application->installEventFilter(new KeyRepeat(application));
}

bool KeyRepeat::pressRepeats() {
    const KeyRepeat* rule = installed();
    return rule != nullptr && rule->m_repeating;
}

void KeyRepeat::serverKey(bool pressed, quint32 code, quint64 time) {
    ServerKey& key = m_server[code];
    if (!pressed) {
        key.releasedAt = time;
        return;
    }
    const bool repeat = key.releasedAt != 0 && key.releasedAt == time;
    key.releasedAt = 0;
    // The server's clock counts milliseconds in 32 bits and starts again from 0 every 49 days.
    if (!key.presses.empty() && time < key.presses.back().time)
        key.presses.clear();
    key.presses.push_back({time, repeat});
    while (time - key.presses.front().time > kServerPressesKeptMs)
        key.presses.pop_front();
}

std::optional<bool> KeyRepeat::serverSays(quint32 code, quint64 time) const {
    const auto key = m_server.find(code);
    if (key == m_server.end())
        return std::nullopt;
    for (const ServerPress& press : key->second.presses)
        if (press.time == time)
            return press.repeat;
    return std::nullopt;
}

bool KeyRepeat::repeats(const QKeyEvent& press) {
    const quint32 code = press.nativeScanCode();
    if (code != 0 && press.timestamp() != 0) {
        // The server's own order where it told it; else the order Qt hands the keys on in.
        const std::optional<bool> server = serverSays(code, press.timestamp());
        const auto released = m_released.find(code);
        const bool repeat =
            press.isAutoRepeat() ||
            (server ? *server : released != m_released.end() && released->second == press.timestamp());
        m_lastPressRepeated[code] = repeat;
        return repeat;
    }
    // A key the window system names no code for is a made-up one (a test's, an input method's): its
    // mark is all there is to go on.
    if (press.isAutoRepeat() || code == 0)
        return press.isAutoRepeat();
    // A press of a real key without a time is a copy sent on again (the accessibility bridge holds
    // every key until the screen reader has seen it, then sends a copy with no time): it repeats if
    // the press it copies did, which came here with its time first, offered to the shortcuts.
    const auto last = m_lastPressRepeated.find(code);
    return last != m_lastPressRepeated.end() && last->second;
}

bool KeyRepeat::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (!isWindow(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) {
        m_repeating = false;
        if (key->nativeScanCode() != 0 && key->timestamp() != 0)
            m_released[key->nativeScanCode()] = key->timestamp();
        return false;
    }
    // Qt offers a press to the shortcuts (after asking the window whether the keyboard's holder
    // wants it) before it hands the press itself to the window.
    m_repeating = repeats(*key);
    if (!m_repeating) {
        m_reached[key->key()] = QApplication::focusWidget();
        return false;
    }
    if (type == QEvent::ShortcutOverride)
        return false;
    // A held key that acts or types does so on the control its first press reached only: a press
    // that gave the keyboard to another control (a button that opens a field or a note) leaves it
    // no repeat. Keys that move the keyboard repeat wherever it goes.
    if (!movesTheKeyboard(key->key())) {
        const auto reached = m_reached.find(key->key());
        if (reached == m_reached.end() || reached->second != QApplication::focusWidget()) {
            key->accept();
            return true;
        }
    }
    // Return acts (a field's, a row's, a step's), save where it writes a line: its repeats go
    // nowhere, whoever would have taken them.
    if (ReturnKey::is(*key) && !writesLines(QApplication::focusWidget())) {
        key->accept();
        return true;
    }
    if (key->isAutoRepeat())
        return false;
    QKeyEvent marked(type, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                     key->nativeModifiers(), key->text(), true, key->count(), key->device());
    marked.setTimestamp(key->timestamp());
    QCoreApplication::sendEvent(watched, &marked);
    key->setAccepted(marked.isAccepted());
    return true;
}

} // namespace quillbrook
