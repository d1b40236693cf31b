#include "gui/design/keyboard/FocusHandOff.h"

#include "gui/design/keyboard/FocusMemory.h"
#include "gui/design/keyboard/KeyboardRing.h"

#include <QPointer>
#include <QWidget>

namespace quillbrook {

namespace focus_hand_off_detail {

// Where a disabled control's keyboard went, kept on the control until it is enabled again.
class Lent : public QObject {
public:
    Lent(QWidget* control, QWidget* waitingOn, bool byKey)
        : QObject(control), holder(waitingOn), fromKeyboard(byKey) {}

    QPointer<QWidget> holder;
    bool fromKeyboard;
};

// The lending noted on `control`, or null (a plain class: found by its type, not by Qt's meta data).
Lent* lentBy(const QWidget* control) {
    for (QObject* child : control->children())
        if (auto* lent = dynamic_cast<Lent*>(child))
            return lent;
    return nullptr;
}

bool holdsKeyboard(const QWidget* control) {
    const QWidget* focused = control->window()->focusWidget();
    return focused != nullptr && (focused == control || control->isAncestorOf(focused));
}

// A widget Tab never reaches (a label, a title) only waits for the control it stands in for.
bool isTabStop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace focus_hand_off_detail

void FocusHandOff::setEnabled(QWidget* control, bool enabled, QWidget* holder) {
    using namespace focus_hand_off_detail;
    Lent* lent = lentBy(control);
    if (!enabled && control->isEnabled() && holder != nullptr && holder->isVisible() && holder->isEnabled() &&
        holdsKeyboard(control)) {
        const bool fromKeyboard = KeyboardRing::focusFromKeyboard();
        delete lent;
        lent = nullptr;
        // Lent only to what Tab does not reach (a label, a title), which draws no ring and cannot
        // act: the keyboard comes back once the control can act again.
        if (!isTabStop(holder))
            new Lent(control, holder, fromKeyboard);
        FocusMemory::give(holder, fromKeyboard);
    }
    control->setEnabled(enabled);
    if (!enabled || lent == nullptr)
        return;
    // The work is over: a keyboard still waiting where it was lent comes back to the control, its
    // ring as before, so a second press acts again; one the user moved since stays where it is.
    const QPointer<QWidget> waiting = lent->holder;
    const bool fromKeyboard = lent->fromKeyboard;
    delete lent;
    if (waiting && waiting->window()->focusWidget() == waiting && control->isVisible())
        FocusMemory::give(control, fromKeyboard);
}

void FocusHandOff::setVisible(QWidget* control, bool visible, QWidget* holder) {
    if (!visible && !control->isHidden() && holder != nullptr && holder->isVisible() && holder->isEnabled()) {
        const QWidget* focused = control->window()->focusWidget();
        if (focused != nullptr && (focused == control || control->isAncestorOf(focused)))
            FocusMemory::give(holder, KeyboardRing::focusFromKeyboard());
    }
    control->setVisible(visible);
}

} // namespace quillbrook
