#include "gui/design/keyboard/InputOrder.h"

#include "app/platform/X11Desktop.h"
#include "app/platform/X11KeyEvents.h"
#include "gui/design/keyboard/EventReceiver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace quillbrook {

namespace input_order_detail {

InputOrder* installed() {
    QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr ? application->findChild<InputOrder*>(QString(), Qt::FindDirectChildrenOnly)
                                  : nullptr;
}

std::chrono::milliseconds& copiesDue() {
    static std::chrono::milliseconds due = InputOrder::kCopiesDueWithin;
    return due;
}

// The server's clock counts milliseconds in 32 bits and starts again from 0 every 49 days.
bool clockRestarted(quint64 earlier, quint64 later) {
    return later < earlier && earlier - later > 0x7fffffffULL;
}

} // namespace input_order_detail

InputOrder::InputOrder(QObject* parent)
    : QObject(parent), m_serverKeys(std::make_unique<X11KeyEvents>(
                           [this](bool pressed, quint32 code, quint64 time, quint32 window) {
                               // A key sent to a window that has gone (or was never ours) goes nowhere: Qt
                               // drops it.
                               if (X11Desktop::ownWindow(window))
                                   serverKey(pressed, code, time);
                           })) {
    m_clock.start();
    m_overdue.setSingleShot(true);
    m_overdue.setInterval(input_order_detail::copiesDue());
    connect(&m_overdue, &QTimer::timeout, this, &InputOrder::copiesOverdue);
}

InputOrder::~InputOrder() = default;

void InputOrder::install() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || input_order_detail::installed() != nullptr)
        return;
    application->installEventFilter(new InputOrder(application));
}

void InputOrder::inTurn(QObject* context, std::function<void()> action) {
    InputOrder* order = input_order_detail::installed();
    if (order == nullptr) {
        action();
        return;
    }
    Waiting waiting;
    waiting.time = order->now();
    waiting.context = context;
    waiting.action = std::move(action);
    order->wait(std::move(waiting));
}

void InputOrder::shortcutInTurn(QObject* context, std::function<void()> action) {
    InputOrder* order = input_order_detail::installed();
    if (order == nullptr) {
        action();
        return;
    }
    Waiting waiting;
    waiting.time = order->m_offeredAt != 0 ? order->m_offeredAt : order->now();
    waiting.context = context;
    waiting.action = std::move(action);
    order->wait(std::move(waiting));
}

bool InputOrder::holding() {
    const InputOrder* order = input_order_detail::installed();
    return order != nullptr && !order->m_waiting.empty();
}

void InputOrder::setCopiesDueWithin(std::chrono::milliseconds due) {
    input_order_detail::copiesDue() = due;
    if (InputOrder* order = input_order_detail::installed())
        order->m_overdue.setInterval(due);
}

quint64 InputOrder::now() const {
    return m_current ? *m_current : m_serverNow;
}

void InputOrder::serverKey(bool pressed, quint32 code, quint64 time) {
    if (!m_owed.empty() && input_order_detail::clockRestarted(m_owed.back().time, time))
        m_owed.clear();
    m_owed.push_back({pressed, code, time, m_clock.elapsed()});
    if (m_owed.size() > kOwedKept)
        m_owed.pop_front();
    m_serverNow = time;
    if (!m_overdue.isActive())
        m_overdue.start();
}

bool InputOrder::owedThrough(quint64 time) const {
    return std::any_of(m_owed.begin(), m_owed.end(), [time](const Owed& owed) {
        return owed.time <= time || input_order_detail::clockRestarted(owed.time, time);
    });
}

void InputOrder::settleThrough(bool pressed, quint32 code, quint64 time) {
    m_owed.erase(std::remove_if(m_owed.begin(), m_owed.end(),
                                [&](const Owed& owed) {
                                    return owed.time < time || (owed.time == time && owed.code == code &&
                                                                owed.pressed == pressed);
                                }),
                 m_owed.end());
}

std::optional<quint64> InputOrder::settleCopy(bool pressed, quint32 code) {
    const auto copied = std::find_if(m_owed.begin(), m_owed.end(), [&](const Owed& owed) {
        return owed.code == code && owed.pressed == pressed;
    });
    if (copied == m_owed.end())
        return std::nullopt;
    const quint64 time = copied->time;
    m_owed.erase(m_owed.begin(), copied + 1);
    return time;
}

void InputOrder::wait(Waiting waiting) {
    if (m_waiting.empty() && !owedThrough(waiting.time)) {
        handOn(waiting);
        return;
    }
    const auto after = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [&](const Waiting& waited) { return waited.time > waiting.time; });
    m_waiting.insert(after, std::move(waiting));
}

void InputOrder::release(std::optional<quint64> before) {
    // A release already under way further up hands on whatever becomes ready.
    if (m_releasing)
        return;
    m_releasing = true;
    while (!m_waiting.empty()) {
        const Waiting& first = m_waiting.front();
        if ((before && first.time >= *before) || owedThrough(first.time))
            break;
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        handOn(next);
    }
    m_releasing = false;
}

void InputOrder::handOn(Waiting& waiting) {
    const std::optional<quint64> current = std::exchange(m_current, waiting.time);
    if (waiting.event) {
        QObject* target = waiting.target;
        // A window closed meanwhile (Escape collapsed the panel) takes no click.
        auto* window = qobject_cast<QWindow*>(target);
        if (target != nullptr && (window == nullptr || window->isVisible())) {
            // Handed on as the window system hands it, so a press still gives the keyboard to what
            // it reaches.
            const bool passing = std::exchange(m_passing, true);
            QCoreApplication::instance()->notify(target, waiting.event.get());
            m_passing = passing;
        }
    } else if (waiting.context != nullptr && waiting.action) {
        waiting.action();
    }
    m_current = current;
}

void InputOrder::copiesOverdue() {
    // The bridge answers each key within its time-out of the moment it took it, which is the moment
    // the key was read here, and posts its copy then. Copies posted already, and those the answers
    // in hand will post, come first: each turn of the posted events delivers what the turn before
    // posted. What is owed still after that, of the keys read before `cutoff`, never comes.
    const qint64 cutoff = m_clock.elapsed() - m_overdue.interval();
    QMetaObject::invokeMethod(
        this,
        [this, cutoff] {
            QMetaObject::invokeMethod(
                this,
                [this, cutoff] {
                    m_owed.erase(std::remove_if(m_owed.begin(), m_owed.end(),
                                                [cutoff](const Owed& owed) { return owed.readAt <= cutoff; }),
                                 m_owed.end());
                    release();
                    if (!m_owed.empty() && !m_overdue.isActive())
                        m_overdue.start();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

bool InputOrder::key(QObject* watched, QKeyEvent& key) {
    const quint32 code = key.nativeScanCode();
    // A key the window system names no code for is a made-up one (a test's, an input method's).
    if (code == 0 || !event_receiver::isWindow(watched))
        return false;
    const bool pressed = key.type() == QEvent::KeyPress;
    if (key.timestamp() != 0) {
        // The server's own key, handed on now: no screen reader took it. One another rule hands on
        // again is not judged twice.
        if (!key.spontaneous())
            return false;
        settleThrough(pressed, code, key.timestamp());
        if (m_waiting.empty())
            return false;
        // It comes after input that waits.
        Waiting waiting;
        waiting.time = key.timestamp();
        waiting.target = watched;
        waiting.event.reset(key.clone());
        wait(std::move(waiting));
        release();
        key.accept();
        return true;
    }
    if (key.spontaneous())
        return false;
    // A copy the accessibility bridge sends: the keys before it that waited on it act first, then
    // it, then what waited on it. Handed on from here, so what the rules behind this one hand on
    // of it is not taken for another copy.
    const std::optional<quint64> copied = settleCopy(pressed, code);
    if (copied)
        release(*copied);
    const std::optional<quint64> current = std::exchange(m_current, copied);
    const bool passing = std::exchange(m_passing, true);
    QCoreApplication::sendEvent(watched, &key);
    m_passing = passing;
    m_current = current;
    release();
    return true;
}

bool InputOrder::pointer(QObject* watched, QEvent& event, quint64 time) {
    if (!event.spontaneous() || !event_receiver::isWindow(watched))
        return false;
    const QEvent::Type type = event.type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (time == 0)
        time = m_serverNow;
    if (m_waiting.empty() && !(press && owedThrough(time)))
        return false;
    // A press with keys typed before it still owed waits for them; everything the pointer does after
    // it waits behind it.
    Waiting waiting;
    waiting.time = time;
    waiting.target = watched;
    waiting.event.reset(event.clone());
    wait(std::move(waiting));
    event.accept();
    return true;
}

bool InputOrder::eventFilter(QObject* watched, QEvent* event) {
    if (m_passing)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return key(watched, *static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride: {
        // Qt offers each press to the shortcuts, with its time, before it hands the press on.
        // A made-up press (no key code) has no place among the server's keys.
        const auto* key = static_cast<const QKeyEvent*>(event);
        m_offeredCode = key->nativeScanCode();
        m_offeredAt = m_offeredCode != 0 ? key->timestamp() : 0;
        return false;
    }
    case QEvent::Shortcut: {
        // A shortcut took the press offered last: it goes no further, and no copy of it comes.
        const auto matches = [this](const Owed& owed) {
            return owed.pressed && owed.code == m_offeredCode && owed.time == m_offeredAt;
        };
        const auto taken = std::find_if(m_owed.begin(), m_owed.end(), matches);
        if (taken != m_owed.end())
            m_owed.erase(taken);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return pointer(watched, *event, static_cast<const QInputEvent*>(event)->timestamp());
    default:
        return false;
    }
}

} // namespace quillbrook
