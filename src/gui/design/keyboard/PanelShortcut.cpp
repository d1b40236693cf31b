#include "gui/design/keyboard/PanelShortcut.h"

#include "gui/design/keyboard/KeyRepeat.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace quillbrook {

QShortcut* PanelShortcut::add(const QKeySequence& keys, QWidget* parent, Qt::ShortcutContext context,
                              std::function<void()> action) {
    auto* shortcut = new QShortcut(keys, parent);
    shortcut->setContext(context);
    // The repeats of a held key still reach the shortcut, which lets them pass unheard: they do
    // not go on to the control holding the keyboard either. Qt leaves many of them unmarked
    // (`KeyRepeat`), so the shortcut asks again before it acts.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, parent, [action = std::move(action)] {
        if (!KeyRepeat::pressRepeats())
            action();
    });
    return shortcut;
}

} // namespace quillbrook
