#include "gui/design/keyboard/FocusEventHold.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace quillbrook {

namespace focus_event_hold_detail {

// Where a focus event put the keyboard: the object, and the painted entry inside it (-1: none).
struct Place {
    QPointer<QObject> object;
    int child = -1;

    bool operator==(const Place& other) const { return object == other.object && child == other.child; }
};

struct State {
    int holds = 0;
    bool heldAny = false;
    // A focus event the hold sends itself, which passes.
    bool sending = false;
    // The last focus event held, and the last one that passed.
    Place held;
    Place heard;
};

State& state() {
    static State instance;
    return instance;
}

// The place the keyboard holds now: the focused widget, and the entry the last held event named
// in it when that event was about it.
Place placeNow(const Place& held) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !focused->isVisible())
        return {};
    return Place{focused, held.object == focused ? held.child : -1};
}

// One focus event for where the keyboard is now, unless it is the place heard last.
void sendPlace() {
    State& now = state();
    if (!std::exchange(now.heldAny, false))
        return;
    const Place place = placeNow(now.held);
    now.held = {};
    if (!place.object || place == now.heard)
        return;
    QAccessibleEvent event(place.object, QAccessible::Focus);
    event.setChild(place.child);
    now.sending = true;
    QAccessible::updateAccessibility(&event);
    now.sending = false;
}

void release() {
    if (--state().holds == 0)
        sendPlace();
}

} // namespace focus_event_hold_detail

FocusEventHold::FocusEventHold() {
    ++focus_event_hold_detail::state().holds;
}

FocusEventHold::~FocusEventHold() {
    focus_event_hold_detail::release();
}

void FocusEventHold::endAfterQueued(std::shared_ptr<FocusEventHold> hold) {
    // Queued on the application: a view deleted meanwhile takes no hold with it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [hold = std::move(hold)]() mutable { hold.reset(); },
        Qt::QueuedConnection);
}

void FocusEventHold::sendAtEnd() {
    focus_event_hold_detail::State& now = focus_event_hold_detail::state();
    now.heldAny = true;
    now.heard = {};
}

bool FocusEventHold::holding() {
    return focus_event_hold_detail::state().holds > 0;
}

bool FocusEventHold::heardLast(const QObject* object) {
    const focus_event_hold_detail::Place& heard = focus_event_hold_detail::state().heard;
    return object != nullptr && heard.object == object && heard.child < 0;
}

bool FocusEventHold::take(const QAccessibleEvent* event) {
    using namespace focus_event_hold_detail;
    if (event->type() != QAccessible::Focus)
        return false;
    State& now = state();
    const Place place{event->object(), event->child()};
    if (now.holds == 0 || now.sending) {
        now.heard = place;
        return false;
    }
    now.heldAny = true;
    now.held = place;
    return true;
}

void FocusEventHold::sendHeld() {
    if (holding())
        focus_event_hold_detail::sendPlace();
}

} // namespace quillbrook
