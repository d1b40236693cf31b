#include "gui/design/SecureTextEvents.h"

#include "gui/design/keyboard/FocusEventHold.h"

#include <QAccessible>
#include <QLineEdit>
#include <QStyle>

namespace quillbrook {

namespace secure_text_events_detail {

void handle(QAccessibleEvent* event);

// The handler this one stands in front of; without one, Qt sends to the platform's bridge.
QAccessible::UpdateHandler previous = nullptr;
bool active = false;

const QLineEdit* hiddenEdit(const QAccessibleEvent* event) {
    const auto* edit = qobject_cast<const QLineEdit*>(event->object());
    return edit != nullptr && edit->echoMode() != QLineEdit::Normal ? edit : nullptr;
}

// What the field draws instead of `text`: one mask character per character, the one Qt's
// accessible line edit also gives as the field's value.
QString masked(const QLineEdit& edit, const QString& text) {
    const QChar mask(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit));
    return QString(text.size(), mask);
}

void pass(QAccessibleEvent* event) {
    if (previous != nullptr) {
        previous(event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is installed, so this one
    // steps aside while the event goes round again. Before calling a handler Qt has already moved
    // a table's cached cells for a model change, and it would move them a second time: the cache
    // is emptied first (the cells are made again when asked for).
    if (event->type() == QAccessible::TableModelChanged) {
        QAccessibleInterface* table = event->accessibleInterface();
        if (table != nullptr && table->tableInterface() != nullptr) {
            QAccessibleTableModelChangeEvent reset(table, QAccessibleTableModelChangeEvent::ModelReset);
            table->tableInterface()->modelChange(&reset);
        }
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&handle);
}

void handle(QAccessibleEvent* event) {
    // A focus event sent while the keyboard passes through controls on its way waits for where
    // it ends.
    if (FocusEventHold::take(event))
        return;
    const QLineEdit* edit = hiddenEdit(event);
    if (edit == nullptr) {
        pass(event);
        return;
    }
    const QAccessible::Event type = event->type();
    if (type != QAccessible::TextInserted && type != QAccessible::TextRemoved &&
        type != QAccessible::TextUpdated && type != QAccessible::ValueChanged) {
        pass(event);
        return;
    }
    // An edit that echoes nothing has no text to speak of, masked or not.
    if (edit->echoMode() == QLineEdit::NoEcho)
        return;
    switch (type) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<const QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent shown(event->accessibleInterface(), inserted->changePosition(),
                                         masked(*edit, inserted->textInserted()));
        pass(&shown);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<const QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent shown(event->accessibleInterface(), removed->changePosition(),
                                         masked(*edit, removed->textRemoved()));
        pass(&shown);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<const QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent shown(event->accessibleInterface(), updated->changePosition(),
                                         masked(*edit, updated->textRemoved()),
                                         masked(*edit, updated->textInserted()));
        pass(&shown);
        return;
    }
    case QAccessible::ValueChanged: {
        const auto* changed = static_cast<const QAccessibleValueChangeEvent*>(event);
        QAccessibleValueChangeEvent shown(event->accessibleInterface(),
                                          masked(*edit, changed->value().toString()));
        pass(&shown);
        return;
    }
    default:
        pass(event);
        return;
    }
}

} // namespace secure_text_events_detail

void SecureTextEvents::install() {
    using namespace secure_text_events_detail;
    if (active)
        return;
    previous = QAccessible::installUpdateHandler(&handle);
    active = true;
}

void SecureTextEvents::uninstall() {
    using namespace secure_text_events_detail;
    if (!active)
        return;
    QAccessible::installUpdateHandler(previous);
    previous = nullptr;
    active = false;
}

bool SecureTextEvents::installed() {
    return secure_text_events_detail::active;
}

} // namespace quillbrook
