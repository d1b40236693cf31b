#include "gui/shell/StatusMenu.h"

#include "gui/design/ViewText.h"

#include <QKeySequence>
#include <QMenu>

namespace quillbrook {
namespace status_menu_detail {

void add(QMenu& menu, const char* key, const std::function<void()>& action, const QKeySequence& shortcut = {}) {
    QAction* item = menu.addAction(ViewText::localized(QString::fromUtf8(key)));
    item->setShortcut(shortcut);
    QObject::connect(item, &QAction::triggered, &menu, [action] {
        if (action)
            action();
    });
}

} // namespace status_menu_detail

using namespace status_menu_detail;

void StatusMenu::populate(QMenu& menu, const Actions& actions) {
    menu.clear();
    add(menu, "Open Quillbrook", actions.openPanel, QKeySequence(Qt::CTRL | Qt::Key_B));
    add(menu, "Settings…", actions.openSettings, QKeySequence(Qt::CTRL | Qt::Key_Comma));
    add(menu, "Guided setup…", actions.openSetup);
    if (actions.checkForUpdates)
        add(menu, "Check for Updates…", actions.checkForUpdates);
    menu.addSeparator();
    add(menu, "Quit Quillbrook", actions.quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

} // namespace quillbrook
