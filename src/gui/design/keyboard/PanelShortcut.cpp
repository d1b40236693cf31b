#include "gui/design/keyboard/PanelShortcut.h"

#include "gui/design/keyboard/InputOrder.h"
#include "gui/design/keyboard/KeyRepeat.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <memory>

namespace quillbrook {

QShortcut* PanelShortcut::add(const QKeySequence& keys, QWidget* parent, Qt::ShortcutContext context,
                              std::function<void()> action) {
    auto* shortcut = new QShortcut(keys, parent);
    shortcut->setContext(context);
    // The repeats of a held key still reach the shortcut, which lets them pass unheard: they do
    // not go on to the control holding the keyboard either. Qt leaves many of them unmarked
    // (`KeyRepeat`), so the shortcut asks again before it acts.
    shortcut->setAutoRepeat(false);
    // A screen reader may still hold keys typed before the shortcut: it acts after them, if it
    // still applies then.
    QObject::connect(shortcut, &QShortcut::activated, parent, [shortcut, action = std::move(action)] {
        if (KeyRepeat::pressRepeats())
            return;
        const auto waited = std::make_shared<bool>(false);
        InputOrder::shortcutInTurn(shortcut, [shortcut, action, waited] {
            if (!*waited || applies(*shortcut))
                action();
        });
        *waited = true;
    });
    return shortcut;
}

bool PanelShortcut::applies(const QShortcut& shortcut) {
    const QWidget* parent = qobject_cast<const QWidget*>(shortcut.parent());
    if (!shortcut.isEnabled() || parent == nullptr || !parent->isVisible() || !parent->isEnabled() ||
        !parent->window()->isActiveWindow())
        return false;
    switch (shortcut.context()) {
    case Qt::WidgetShortcut:
        return QApplication::focusWidget() == parent;
    case Qt::WidgetWithChildrenShortcut: {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == parent || parent->isAncestorOf(focus));
    }
    case Qt::WindowShortcut:
    case Qt::ApplicationShortcut:
        return true;
    }
    return true;
}

} // namespace quillbrook
