#include "gui/design/FocusHandOff.h"

#include <QWidget>

namespace quillbrook {

void FocusHandOff::setEnabled(QWidget* control, bool enabled, QWidget* holder) {
    if (!enabled && control->isEnabled() && holder != nullptr && holder->isVisible() && holder->isEnabled()) {
        const QWidget* focused = control->window()->focusWidget();
        if (focused != nullptr && (focused == control || control->isAncestorOf(focused)))
            holder->setFocus(Qt::OtherFocusReason);
    }
    control->setEnabled(enabled);
}

} // namespace quillbrook
