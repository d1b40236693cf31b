#include "gui/design/keyboard/PanelShortcut.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace quillbrook {

QShortcut* PanelShortcut::add(const QKeySequence& keys, QWidget* parent, Qt::ShortcutContext context,
                              std::function<void()> action) {
    auto* shortcut = new QShortcut(keys, parent);
    shortcut->setContext(context);
    // The repeats of a held key still reach the shortcut, which lets them pass unheard: they do
    // not go on to the control holding the keyboard either.
    shortcut->setAutoRepeat(false);
    QObject::connect(shortcut, &QShortcut::activated, parent, std::move(action));
    return shortcut;
}

} // namespace quillbrook
