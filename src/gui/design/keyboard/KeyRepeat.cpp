#include "gui/design/keyboard/KeyRepeat.h"

#include "app/platform/X11KeyReleases.h"
#include "gui/design/keyboard/ReturnKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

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

// Whether `object` is a window. Also asked of the web engine's objects, whose classes carry no type
// information the sanitizer can read; the call is a plain QObject one, so its dynamic-type check is
// off for this one function.
__attribute__((no_sanitize("vptr"))) bool isWindow(const QObject* object) {
    return object->isWindowType();
}

} // namespace

KeyRepeat::KeyRepeat(QObject* parent)
    : QObject(parent), m_serverReleases(std::make_unique<X11KeyReleases>(
                           [this](quint32 code, quint64 time) { released(code, time); })) {}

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

void KeyRepeat::released(quint32 code, quint64 time) {
    if (code == 0 || time == 0)
        return;
    std::deque<quint64>& times = m_released[code];
    // The server's clock counts milliseconds in 32 bits and starts again from 0 every 49 days.
    if (!times.empty() && time < times.back())
        times.clear();
    if (!times.empty() && times.back() == time)
        return;
    times.push_back(time);
    while (time - times.front() > kReleasesKeptMs)
        times.pop_front();
}

bool KeyRepeat::releasedAt(quint32 code, quint64 time) const {
    const auto times = m_released.find(code);
    return times != m_released.end() &&
           std::find(times->second.begin(), times->second.end(), time) != times->second.end();
}

bool KeyRepeat::repeats(const QKeyEvent& press) {
    const quint32 code = press.nativeScanCode();
    if (code != 0 && press.timestamp() != 0) {
        const bool repeat = press.isAutoRepeat() || releasedAt(code, press.timestamp());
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
        released(key->nativeScanCode(), key->timestamp());
        return false;
    }
    // Qt offers a press to the shortcuts (after asking the window whether the keyboard's holder
    // wants it) before it hands the press itself to the window.
    m_repeating = repeats(*key);
    if (type == QEvent::ShortcutOverride || !m_repeating)
        return false;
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
