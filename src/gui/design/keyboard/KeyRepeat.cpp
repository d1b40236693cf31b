#include "gui/design/keyboard/KeyRepeat.h"

#include "app/platform/X11KeyEvents.h"
#include "gui/design/keyboard/EventReceiver.h"
#include "gui/design/keyboard/InputOrder.h"
#include "gui/design/keyboard/ReturnKey.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace quillbrook {

namespace key_repeat_detail {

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

} // namespace key_repeat_detail

KeyRepeat::KeyRepeat(QObject* parent)
    : QObject(parent),
      m_serverKeys(std::make_unique<X11KeyEvents>(
          [this](bool pressed, quint32 code, quint64 time, quint32) { serverKey(pressed, code, time); })) {}

KeyRepeat::~KeyRepeat() = default;

void KeyRepeat::install() {
    using key_repeat_detail::installed;
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || installed() != nullptr)
        return;
    application->installEventFilter(new KeyRepeat(application));
}

bool KeyRepeat::pressRepeats() {
    const KeyRepeat* rule = key_repeat_detail::installed();
    return rule != nullptr && rule->m_repeating;
}

void KeyRepeat::serverKey(bool pressed, quint32 code, quint64 time) {
    forgetStaleOffers(code, time);
    ServerKey& key = m_server[code];
    // The server's clock counts milliseconds in 32 bits and starts again from 0 every 49 days.
    if (!key.presses.empty() && time < key.presses.back().time)
        key.presses.clear();
    if (!key.releases.empty() && time < key.releases.back())
        key.releases.clear();
    if (!pressed) {
        key.releasedAt = time;
        key.releases.push_back(time);
        while (time - key.releases.front() > kServerPressesKeptMs)
            key.releases.pop_front();
        return;
    }
    const bool repeat = key.releasedAt != 0 && key.releasedAt == time;
    key.releasedAt = 0;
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

void KeyRepeat::offered(quint32 code, quint64 time, bool repeat) {
    forgetStaleOffers(code, time);
    std::deque<Offer>& offers = m_offers[code];
    // A press that comes after input still waiting its turn (a click waits for the keys typed before
    // it) goes wherever the keyboard is once that input acted.
    QWidget* holder = InputOrder::holding() ? nullptr : QApplication::focusWidget();
    offers.push_back({time, repeat, holder, holder});
    if (offers.size() > kOffersKept)
        offers.pop_front();
}

void KeyRepeat::keyboardMoved(const QWidget* from, QWidget* to) {
    if (from == nullptr || from == to)
        return;
    for (auto& [code, offers] : m_offers)
        for (Offer& offer : offers)
            if (offer.heldBy == from) {
                offer.holder = to;
                offer.heldBy = to;
            }
}

void KeyRepeat::forgetOffer(quint32 code, quint64 time) {
    const auto offers = m_offers.find(code);
    if (offers == m_offers.end())
        return;
    const auto offer = std::find_if(offers->second.begin(), offers->second.end(),
                                    [time](const Offer& held) { return held.time == time; });
    if (offer != offers->second.end())
        offers->second.erase(offer);
}

void KeyRepeat::forgetOffersBefore(quint32 code, quint64 time) {
    const auto offers = m_offers.find(code);
    if (offers == m_offers.end())
        return;
    std::deque<Offer>& held = offers->second;
    while (!held.empty() && held.front().time < time)
        held.pop_front();
}

void KeyRepeat::forgetStaleOffers(quint32 code, quint64 now) {
    const auto offers = m_offers.find(code);
    if (offers == m_offers.end())
        return;
    std::deque<Offer>& held = offers->second;
    // The server's clock starts again from 0 every 49 days.
    if (!held.empty() && now < held.back().time)
        held.clear();
    while (!held.empty() && now - held.front().time > kOffersKeptMs)
        held.pop_front();
}

void KeyRepeat::released(const QKeyEvent& release) {
    const quint32 code = release.nativeScanCode();
    if (code == 0)
        return;
    if (release.timestamp() != 0)
        m_released[code] = release.timestamp();
    const auto server = m_server.find(code);
    if (server == m_server.end())
        return;
    std::deque<quint64>& releases = server->second.releases;
    if (release.timestamp() != 0) {
        // This release and any the window never had.
        while (!releases.empty() && releases.front() <= release.timestamp())
            releases.pop_front();
        return;
    }
    // A copy of the oldest release still to come. Every press before it was handed on (and its
    // copy came) or taken by a shortcut, silently or not (Qt takes the repeats of a shortcut that
    // does not repeat and tells no one): no copy will come for the presses offered before it.
    if (releases.empty())
        return;
    forgetOffersBefore(code, releases.front());
    releases.pop_front();
}

bool KeyRepeat::repeats(const QKeyEvent& press) {
    m_copied.reset();
    const quint32 code = press.nativeScanCode();
    // A key the window system names no code for is a made-up one (a test's, an input method's): its
    // mark is all there is to go on.
    if (code == 0)
        return press.isAutoRepeat();
    if (press.timestamp() != 0) {
        // The server's own order where it told it; else the order Qt hands the keys on in.
        const std::optional<bool> server = serverSays(code, press.timestamp());
        const auto released = m_released.find(code);
        const bool repeat =
            press.isAutoRepeat() ||
            (server ? *server : released != m_released.end() && released->second == press.timestamp());
        // Qt offers each press to the shortcuts before it hands the press on; the press itself
        // settles its offer, or the bridge takes it and sends a copy later.
        if (press.type() == QEvent::ShortcutOverride)
            offered(code, press.timestamp(), repeat);
        else
            forgetOffer(code, press.timestamp());
        return repeat;
    }
    // A press of a real key without a time is a copy sent on again (the accessibility bridge holds
    // every key until the screen reader has seen it, then sends a copy with no time): it repeats if
    // the press it copies did. The copies come in the order of the presses, so it copies the oldest
    // press offered to the shortcuts whose copy has not come yet, however many presses of the key
    // the server has sent since.
    const auto offers = m_offers.find(code);
    bool repeat = false;
    if (offers != m_offers.end() && !offers->second.empty()) {
        repeat = offers->second.front().repeat;
        m_copied = offers->second.front();
        offers->second.pop_front();
    }
    return press.isAutoRepeat() || repeat;
}

bool KeyRepeat::releasedWherePressed(QKeyEvent& release) {
    const quint32 code = release.nativeScanCode();
    if (code == 0 || release.timestamp() != 0)
        return false;
    const auto pressed = m_pressedInto.find(code);
    if (pressed == m_pressedInto.end())
        return false;
    const QPointer<QWidget> into = pressed->second;
    m_pressedInto.erase(pressed);
    if (into == nullptr) {
        release.accept();
        return true;
    }
    if (into == QApplication::focusWidget())
        return false;
    handOn(into, release);
    return true;
}

void KeyRepeat::handOn(QObject* to, QKeyEvent& key) {
    m_handingOn = true;
    QCoreApplication::sendEvent(to, &key);
    m_handingOn = false;
}

bool KeyRepeat::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        // The window hears of its own focus as well: only the controls count.
        if (const QWidget* left = event_receiver::asWidget(watched))
            m_keyboardLeft = left;
        return false;
    }
    if (type == QEvent::FocusIn) {
        // A click leaves the presses waiting where they were typed; the keyboard moved any other
        // way (by a key, or handed on) takes them along.
        QWidget* focus = event_receiver::asWidget(watched);
        if (focus != nullptr && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            keyboardMoved(m_keyboardLeft, focus);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (m_handingOn || !event_receiver::isWindow(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) {
        m_repeating = false;
        released(*key);
        return releasedWherePressed(*key);
    }
    // Qt offers a press to the shortcuts (after asking the window whether the keyboard's holder
    // wants it) before it hands the press itself to the window.
    m_repeating = repeats(*key);
    // Where the press goes: the window hands it to the keyboard's holder; a copy typed into
    // another control than the holder goes to that control, or nowhere if it went.
    QWidget* holder = QApplication::focusWidget();
    QObject* to = watched;
    if (type == QEvent::KeyPress && m_copied) {
        const quint32 code = key->nativeScanCode();
        m_pressedInto.erase(code);
        if (m_copied->heldBy != nullptr && m_copied->holder != holder) {
            m_pressedInto[code] = m_copied->holder;
            if (m_copied->holder == nullptr) {
                key->accept();
                return true;
            }
            holder = m_copied->holder;
            to = holder;
        }
    }
    if (!m_repeating) {
        m_reached[key->key()] = holder;
        if (to == watched)
            return false;
        handOn(to, *key);
        return true;
    }
    if (type == QEvent::ShortcutOverride)
        return false;
    // A held key that acts or types does so on the control its first press reached only: a press
    // that gave the keyboard to another control (a button that opens a field or a note) leaves it
    // no repeat. Keys that move the keyboard repeat wherever it goes.
    if (!key_repeat_detail::movesTheKeyboard(key->key())) {
        const auto reached = m_reached.find(key->key());
        if (reached == m_reached.end() || reached->second != holder) {
            key->accept();
            return true;
        }
    }
    // Return acts (a field's, a row's, a step's), save where it writes a line: its repeats go
    // nowhere, whoever would have taken them.
    if (ReturnKey::is(*key) && !key_repeat_detail::writesLines(holder)) {
        key->accept();
        return true;
    }
    if (key->isAutoRepeat()) {
        if (to == watched)
            return false;
        handOn(to, *key);
        return true;
    }
    QKeyEvent marked(type, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                     key->nativeModifiers(), key->text(), true, key->count(), key->device());
    marked.setTimestamp(key->timestamp());
    // The marked press is this one handed on, not a press of its own: it takes no offer.
    handOn(to, marked);
    key->setAccepted(marked.isAccepted());
    return true;
}

} // namespace quillbrook
