#include "gui/design/SecureTextEvents.h"

#include "gui/design/keyboard/FocusEventHold.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <optional>
#include <utility>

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

// The caret and selection events of the field the keyboard is arriving at, sent before its
// focus event (a line edit moves its caret and selects its text as it takes the keyboard, and
// says so first). A screen reader takes the first of them for the keyboard's move and then drops
// the focus event as told already, so the field's name and role are never heard: they wait for
// the focus event and go with it, which tells a screen reader the caret and the selection anyway.
// When none comes this turn (the keyboard back from a menu, which Qt sends none for) they go on as
// they came.
struct Early {
    QPointer<QObject> field;
    std::optional<int> caret;
    std::optional<std::pair<int, int>> selection;
    bool queued = false;
};

Early& early() {
    static Early instance;
    return instance;
}

bool isCaretOrSelection(const QAccessibleEvent* event) {
    return event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged;
}

void sendEarly() {
    Early& waiting = early();
    waiting.queued = false;
    const QPointer<QObject> field = std::exchange(waiting.field, nullptr);
    const std::optional<int> caret = std::exchange(waiting.caret, std::nullopt);
    const std::optional<std::pair<int, int>> selection = std::exchange(waiting.selection, std::nullopt);
    // A hold's end sends the focus event, for this field or for where the keyboard went on.
    if (!active || !field || FocusEventHold::heardLast(field) || FocusEventHold::holding() ||
        field != QApplication::focusWidget())
        return;
    if (selection) {
        QAccessibleTextSelectionEvent event(field, selection->first, selection->second);
        pass(&event);
    }
    if (caret) {
        QAccessibleTextCursorEvent event(field, *caret);
        pass(&event);
    }
}

// Whether `event` is a caret or selection event of the field the keyboard holds before its focus
// event went out: it is kept (the latest of each kind) until the turn ends.
bool keepEarly(QAccessibleEvent* event) {
    if (!isCaretOrSelection(event))
        return false;
    QObject* field = event->object();
    if (field == nullptr || !field->isWidgetType() || field != QApplication::focusWidget() ||
        FocusEventHold::heardLast(field))
        return false;
    Early& waiting = early();
    if (waiting.field != field) {
        waiting.caret.reset();
        waiting.selection.reset();
    }
    waiting.field = field;
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* selected = static_cast<const QAccessibleTextSelectionEvent*>(event);
        waiting.selection = std::make_pair(selected->selectionStart(), selected->selectionEnd());
    } else {
        waiting.caret = static_cast<const QAccessibleTextCursorEvent*>(event)->cursorPosition();
    }
    if (!std::exchange(waiting.queued, true))
        QMetaObject::invokeMethod(QCoreApplication::instance(), &sendEarly, Qt::QueuedConnection);
    return true;
}

void handle(QAccessibleEvent* event) {
    // A focus event sent while the keyboard passes through controls on its way waits for where
    // it ends.
    if (FocusEventHold::take(event))
        return;
    if (keepEarly(event))
        return;
    if (event->type() == QAccessible::Focus && early().field == event->object()) {
        // Heard with the focus event: what came before it is told by it.
        early().field = nullptr;
        early().caret.reset();
        early().selection.reset();
    }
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
    early().field = nullptr;
}

bool SecureTextEvents::installed() {
    return secure_text_events_detail::active;
}

} // namespace quillbrook
