/*
 * Matches either Enter key, the event overload by passing its key code on.
 */
#include "gui/design/keyboard/ReturnKey.h"

#include <QKeyEvent>

namespace quillbrook {

bool ReturnKey::is(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool ReturnKey::is(const QKeyEvent& event) {
    return is(event.key());
}

} // namespace quillbrook
