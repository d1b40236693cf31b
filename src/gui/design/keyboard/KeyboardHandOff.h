#pragma once

#include <functional>

class QObject;
class QWidget;

namespace quillbrook {

class FocusMemory;

// The one place that decides where the keyboard goes after an action, and gives it there. It stays
// on the control that acted while that control can act again: one busy with its run (disabled while
// it works) gets it back when the run ends. Where the control goes away (hidden, deleted), it goes
// to the control declared to follow it. Never to a label, to a widget gone or hidden, or to the
// next control of Qt's Tab chain. It comes as the keyboard brought the action (the ring shows after
// a key, none after a click); in a window that is not active it is only remembered, and arrives,
// ring and all, when the window is active again.
namespace KeyboardHandOff {

enum class Brought { byKey, byPointer };

// What the decision sees of a widget it may give the keyboard to.
struct Candidate {
    bool exists = false;
    bool shown = false;
    bool enabled = false;
    // Tab reaches it (a label, a title are not).
    bool takesKeyboard = false;
};

struct Situation {
    Candidate control;
    Candidate successor;
    bool windowActive = true;
    Brought brought = Brought::byKey;
};

enum class Target { none, control, successor };
enum class When { now, onceActive, onceEnabled };

struct Decision {
    Target target = Target::none;
    When when = When::now;
    bool ring = false;
};

// The decision for `situation`.
Decision decide(const Situation& situation);

// What the decision sees of `widget` (null: gone).
Candidate seen(const QWidget* widget);

// How the keyboard came to the control it is on: by a key (its ring shows) or the pointer.
Brought brought();
// How the last press came: a key, or the pointer (a key also before any press).
Brought lastPress();

// Gives the keyboard to `control`, else (gone or hidden) to `successor`, as `brought` decides.
void give(QWidget* control, Brought brought, QWidget* successor = nullptr);

// Gives the keyboard to the control `find` names once it shows: controls a view makes as it is shown
// appear on one of the next passes of the event loop. Tried on each of the next `passes` passes
// (while `context` lives) until it is there, and only while the keyboard stays where it was when
// asked: a key or a click since keeps it where it took it.
void giveOnceShown(QObject* context, std::function<QWidget*()> find, Brought brought, int passes);

// Back where `memory` noted the keyboard, in `view` made again: the control in the same place, else
// the same Tab stop, else the first; nothing when the memory held none.
void backTo(const FocusMemory& memory, QWidget* view);
// Into `view`, which takes the place of the one `memory` noted: its declared entry, else its first
// control (a set's chosen member); nothing when the memory held none.
void into(const FocusMemory& memory, QWidget* view);

// Enables or disables `control`. Disabled while it holds the keyboard (its run starts), the keyboard
// waits on `holder` (where the outcome shows) rather than on Qt's next control; one Tab reaches (a
// checklist, a field) keeps it, and one it does not (a status line) gives it back to the control as
// the run ends, unless the user moved it meanwhile.
void setEnabled(QWidget* control, bool enabled, QWidget* holder);
// Gives the keyboard to `outcome`, what a run (a control disabled for its work with
// `setEnabled`) showed as it ended, only while the keyboard is still where that run left it: on
// the control that started it, where it was lent, or in the field it was in as the run began. One
// the user moved elsewhere while it ran stays where they put it.
void giveOutcome(QWidget* outcome, Brought brought);
// Shows or hides `control`; hidden while it holds the keyboard, the keyboard goes to `successor`
// (what shows in its place) rather than down Qt's Tab chain.
void setVisible(QWidget* control, bool visible, QWidget* successor);

} // namespace KeyboardHandOff

} // namespace quillbrook
