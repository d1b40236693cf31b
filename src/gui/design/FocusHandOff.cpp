/*
 * Disables or hides a control and, where the focus lies on it or inside it, first gives that focus
 * to a holder that can take it.
 */
#include "gui/design/FocusHandOff.h"

#include "gui/design/FocusMemory.h"
#include "gui/design/KeyboardRing.h"

#include <QWidget>

namespace quillbrook {

void FocusHandOff::setEnabled(QWidget* control, bool enabled, QWidget* holder) {
    if (!enabled && control->isEnabled() && holder != nullptr && holder->isVisible() && holder->isEnabled()) {
        const QWidget* focused = control->window()->focusWidget();
        if (focused != nullptr && (focused == control || control->isAncestorOf(focused)))
            FocusMemory::give(holder, KeyboardRing::focusFromKeyboard());
    }
    // Last, because Qt takes the focus from a widget it disables, and the test above would then
    // find nothing to hand over.
    control->setEnabled(enabled);
}

void FocusHandOff::setVisible(QWidget* control, bool visible, QWidget* holder) {
    // isHidden() reads the control's own state, so one inside a hidden parent still counts as
    // shown.
    if (!visible && !control->isHidden() && holder != nullptr && holder->isVisible() && holder->isEnabled()) {
        const QWidget* focused = control->window()->focusWidget();
        if (focused != nullptr && (focused == control || control->isAncestorOf(focused)))
            FocusMemory::give(holder, KeyboardRing::focusFromKeyboard());
    }
    control->setVisible(visible);
}

} // namespace quillbrook
