#include "gui/design/keyboard/KeyboardHandOff.h"

#include "gui/design/keyboard/FocusEventHold.h"
#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace quillbrook {

namespace keyboard_hand_off_detail {

bool usable(const KeyboardHandOff::Candidate& candidate) {
    return candidate.exists && candidate.shown && candidate.enabled && candidate.takesKeyboard;
}

// The widget that takes the focus for `widget` (itself, or its focus proxy).
const QWidget* taker(const QWidget* widget) {
    while (widget->focusProxy() != nullptr)
        widget = widget->focusProxy();
    return widget;
}

bool holdsKeyboard(const QWidget* control) {
    const QWidget* focused = control->window()->focusWidget();
    return focused != nullptr && (focused == control || control->isAncestorOf(focused));
}

// Gives the focus as decided: with the keyboard's reason and ring after a key, with none after a
// click. A window that is not active only notes its focused control, which takes the focus (and
// after a key its ring) when the window is active again.
void apply(QWidget* target, bool ring) {
    KeyboardRing::follow();
    if (ring)
        KeyboardRing::giveFromKeyboard(target);
    else
        target->setFocus(Qt::OtherFocusReason);
}

// One run of a control, from the moment it is disabled for its work: where the keyboard was then,
// where the control lent it, and whether it comes back to the control as the run ends (lent to a
// line Tab does not reach, which cannot act). An outcome the run brings takes the keyboard only
// while it is still in one of those places.
class Run : public QObject {
public:
    Run(QWidget* acting, QWidget* keyboardAt) : QObject(acting), control(acting), at(keyboardAt) {}

    QPointer<QWidget> control;
    QPointer<QWidget> at;
    QPointer<QWidget> lentTo;
    bool giveBack = false;
    KeyboardHandOff::Brought brought = KeyboardHandOff::Brought::byKey;
    // While the keyboard waits on a line that cannot act: screen readers are told nothing of it.
    std::unique_ptr<FocusEventHold> quiet;
    // Which run ended last in the window (0 while it runs).
    quint64 ended = 0;

    bool keyboardStillHere(const QWidget* focused) const {
        return focused != nullptr &&
               (focused == control.data() || focused == at.data() || focused == lentTo.data());
    }
};

Run* runOf(const QWidget* control) {
    for (QObject* child : control->children())
        if (auto* run = dynamic_cast<Run*>(child))
            return run;
    return nullptr;
}

quint64 nextEnd() {
    static quint64 count = 0;
    return ++count;
}

// Gives a busy control the keyboard back once it is enabled again, while the keyboard is still
// where it was when the control was asked for it; any focus change before ends the wait.
class BackOnceEnabled : public QObject {
public:
    BackOnceEnabled(QWidget* control, KeyboardHandOff::Brought brought)
        : QObject(control), m_control(control), m_brought(brought) {
        control->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] {
            m_done = true;
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && m_control->isEnabled() && !m_done) {
            m_done = true;
            KeyboardHandOff::give(m_control, m_brought);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_control;
    KeyboardHandOff::Brought m_brought;
    bool m_done = false;
};

bool usableWidget(const QWidget* widget) {
    return widget != nullptr && usable(KeyboardHandOff::seen(widget));
}

// The first control of the nearest part around `view` that has one.
QWidget* firstAround(const QWidget* view) {
    for (const QWidget* around = view->parentWidget(); around != nullptr; around = around->parentWidget())
        if (QWidget* first = FocusMemory::firstTabStopIn(around))
            return first;
    return nullptr;
}

// The keyboard `memory` noted, brought into `view`: to what `now` finds there, else to what `later`
// finds once the view's controls show; nothing when the memory held none. A view that shows no
// control even then (an empty state in place of a form, a page of text) gives it to the first
// control around it, so the keyboard that was in what went stays with a control.
void intoView(const FocusMemory& memory, QWidget* view, const std::function<QWidget*()>& now,
              std::function<QWidget*()> later) {
    if (!memory.held() || view == nullptr)
        return;
    const KeyboardHandOff::Brought how =
        memory.fromKeyboard() ? KeyboardHandOff::Brought::byKey : KeyboardHandOff::Brought::byPointer;
    if (QWidget* target = now()) {
        KeyboardHandOff::give(target, how);
        return;
    }
    KeyboardHandOff::giveOnceShown(
        view,
        [view, later = std::move(later)] {
            QWidget* target = later();
            return target != nullptr ? target : firstAround(view);
        },
        how, 1);
}

} // namespace keyboard_hand_off_detail

KeyboardHandOff::Decision KeyboardHandOff::decide(const Situation& situation) {
    using keyboard_hand_off_detail::usable;
    Decision decision;
    const Candidate& control = situation.control;
    if (usable(control)) {
        decision.target = Target::control;
    } else if (control.exists && control.shown && !control.enabled && control.takesKeyboard) {
        // Busy with its run: the keyboard is the control's again once it can act.
        decision.target = Target::control;
        decision.when = When::onceEnabled;
    } else if (usable(situation.successor)) {
        decision.target = Target::successor;
    }
    if (decision.target != Target::none && decision.when == When::now && !situation.windowActive)
        decision.when = When::onceActive;
    decision.ring = decision.target != Target::none && situation.brought == Brought::byKey;
    return decision;
}

KeyboardHandOff::Candidate KeyboardHandOff::seen(const QWidget* widget) {
    Candidate candidate;
    if (widget == nullptr)
        return candidate;
    const QWidget* taker = keyboard_hand_off_detail::taker(widget);
    const QWidget* window = widget->window();
    candidate.exists = true;
    // A window not shown yet (the panel about to open) notes its focused control all the same.
    candidate.shown = widget->isVisible() || (!window->isVisible() && widget->isVisibleTo(window));
    candidate.enabled = taker->isEnabled();
    candidate.takesKeyboard = (taker->focusPolicy() & Qt::TabFocus) != 0;
    return candidate;
}

KeyboardHandOff::Brought KeyboardHandOff::brought() {
    return KeyboardRing::focusFromKeyboard() ? Brought::byKey : Brought::byPointer;
}

KeyboardHandOff::Brought KeyboardHandOff::lastPress() {
    return KeyboardRing::lastPressWasKey() ? Brought::byKey : Brought::byPointer;
}

void KeyboardHandOff::give(QWidget* control, Brought brought, QWidget* successor) {
    Situation situation{seen(control), seen(successor), true, brought};
    if (QWidget* either = control != nullptr ? control : successor)
        situation.windowActive = either->window()->isActiveWindow();
    const Decision decision = decide(situation);
    switch (decision.target) {
    case Target::none:
        return;
    case Target::successor:
        keyboard_hand_off_detail::apply(successor, decision.ring);
        return;
    case Target::control:
        break;
    }
    if (decision.when != When::onceEnabled) {
        keyboard_hand_off_detail::apply(control, decision.ring);
        return;
    }
    // Busy: given back as its run ends, unless a key or a click moved the keyboard meanwhile.
    new keyboard_hand_off_detail::BackOnceEnabled(control, brought);
}

void KeyboardHandOff::giveOnceShown(QObject* context, std::function<QWidget*()> find, Brought brought,
                                    int passes) {
    if (context == nullptr || passes <= 0)
        return;
    QMetaObject::invokeMethod(
        context,
        [context, find = std::move(find), brought, passes,
         before = QPointer<QWidget>(QApplication::focusWidget())] {
            // A key or a click since keeps the keyboard where it took it.
            if (QApplication::focusWidget() != before.data())
                return;
            if (QWidget* target = find(); keyboard_hand_off_detail::usableWidget(target))
                give(target, brought);
            else
                giveOnceShown(context, find, brought, passes - 1);
        },
        Qt::QueuedConnection);
}

void KeyboardHandOff::backTo(const FocusMemory& memory, QWidget* view) {
    // Controls a view adds while it is shown appear on the next pass of the event loop: the keyboard
    // follows them there, to the same place or, failing that, the same Tab stop or the first one.
    keyboard_hand_off_detail::intoView(
        memory, view, [&memory, view] { return memory.samePlaceIn(view); },
        [memory, view] { return memory.nearestPlaceIn(view); });
}

void KeyboardHandOff::into(const FocusMemory& memory, QWidget* view) {
    // Its controls show on the next pass; an entry that shows none even then gives way to the
    // view's first control.
    keyboard_hand_off_detail::intoView(
        memory, view, [view] { return FocusMemory::entryIn(view); },
        [view] {
            QWidget* entry = FocusMemory::entryIn(view);
            return entry != nullptr ? entry : FocusMemory::firstTabStopIn(view);
        });
}

void KeyboardHandOff::setEnabled(QWidget* control, bool enabled, QWidget* holder) {
    using namespace keyboard_hand_off_detail;
    Run* run = runOf(control);
    if (!enabled && control->isEnabled()) {
        // A run starts: noted where the keyboard is, whether on the control or in a field whose
        // Return started it.
        delete run;
        run = new Run(control, control->window()->focusWidget());
        if (holder != nullptr && holder->isVisible() && holder->isEnabled() && holdsKeyboard(control)) {
            run->brought = brought();
            run->lentTo = holder;
            // Lent only to what Tab does not reach (a status line, a title), which cannot act: the
            // keyboard comes back once the control can act again.
            run->giveBack = (holder->focusPolicy() & Qt::TabFocus) == 0;
            // Such a line holds the keyboard only for the run: a screen reader hears neither it nor
            // the keyboard's return to the control it heard last. Any other move (the user's, an
            // outcome's) ends the quiet and is heard at once.
            if (run->giveBack && control->window()->isActiveWindow()) {
                run->quiet = std::make_unique<FocusEventHold>();
                QObject::connect(qApp, &QApplication::focusChanged, run, [run](QWidget*, QWidget* now) {
                    if (now != run->lentTo.data())
                        run->quiet.reset();
                });
            }
            apply(holder, run->brought == Brought::byKey);
        }
    }
    control->setEnabled(enabled);
    if (!enabled || run == nullptr || run->ended != 0)
        return;
    run->ended = nextEnd();
    if (!std::exchange(run->giveBack, false))
        return;
    // The run is over: a keyboard still waiting where it was lent comes back to the control, its
    // ring as before, so a second press acts again; one the user moved since stays where it is.
    const QPointer<QWidget> waiting = run->lentTo;
    if (waiting && waiting->window()->focusWidget() == waiting)
        give(control, run->brought);
}

void KeyboardHandOff::giveOutcome(QWidget* outcome, Brought brought) {
    using keyboard_hand_off_detail::Run;
    if (outcome == nullptr)
        return;
    QWidget* window = outcome->window();
    // The run that ended last in the window brought the outcome: the keyboard the user took
    // elsewhere while it ran stays where they put it.
    std::vector<Run*> ended;
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* run = dynamic_cast<Run*>(child); run != nullptr && run->ended != 0)
            ended.push_back(run);
    const auto last = std::max_element(ended.begin(), ended.end(),
                                       [](const Run* a, const Run* b) { return a->ended < b->ended; });
    const bool moved = last != ended.end() && !(*last)->keyboardStillHere(window->focusWidget());
    // Judged once: a later outcome is another run's.
    qDeleteAll(ended);
    if (!moved)
        give(outcome, brought);
}

void KeyboardHandOff::setVisible(QWidget* control, bool visible, QWidget* successor) {
    using namespace keyboard_hand_off_detail;
    if (!visible && !control->isHidden() && usableWidget(successor) && holdsKeyboard(control))
        apply(successor, brought() == Brought::byKey);
    control->setVisible(visible);
}

} // namespace quillbrook
