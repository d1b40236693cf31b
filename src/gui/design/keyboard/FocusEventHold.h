#pragma once

#include <memory>

class QAccessibleEvent;
class QObject;

namespace quillbrook {

// A screen reader speaks every focus event. Where code must pass the keyboard through controls
// on its way (a page built again for a new look clears the focus, then gives it to the control in
// the same place of the new page; a page made for another section takes it from the one going),
// each of them would be read out: the control being deleted, then the one taking its place. A
// hold keeps the focus events sent while it lasts, and when the last hold ends, sends one focus
// event for the control (and painted entry) that holds the keyboard then: none when that is the
// one a screen reader heard last, or when nothing holds it.
//
// The application's accessibility update handler (`SecureTextEvents`) asks `take` about every
// event; without it, focus events pass as Qt sends them.
class FocusEventHold {
public:
    // Holds from now until this is destroyed (and every other hold ended).
    FocusEventHold();
    ~FocusEventHold();
    FocusEventHold(const FocusEventHold&) = delete;
    FocusEventHold& operator=(const FocusEventHold&) = delete;

    // A hold that ends once the events queued so far have run: a view built again gives the
    // keyboard to controls it adds on the next pass of the event loop (`KeyboardHandOff::backTo`).
    static void endAfterQueued(std::shared_ptr<FocusEventHold> hold);

    // This hold's end sends a focus event for where the keyboard is then, also when none was held
    // or that place was heard last: the keyboard comes back from where screen readers followed it
    // by other events (a menu that closed), and Qt sends none for its return.
    void sendAtEnd();

    static bool holding();
    // Whether the last focus event that passed was about `object` itself (no entry inside it).
    static bool heardLast(const QObject* object);
    // For the update handler: whether `event` is a focus event that is held; a focus event that
    // passes is noted as the one last heard.
    static bool take(const QAccessibleEvent* event);
    // Sends now the focus event a hold keeps, for where the keyboard is now, and holds on: a
    // message said next (`Announcer`) is heard after the keyboard's place, not before it.
    static void sendHeld();
};

} // namespace quillbrook
