#include "gui/shell/StatusMenu.h"

#include "core/text/AppStrings.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace quillbrook {

StatusMenu::StatusMenu(QObject* parent) : QObject(parent) {}

StatusMenu::~StatusMenu() {
    // The menu has no parent widget (a tray host shows it on its own), so it is ours to delete.
    delete m_menu.data();
}

std::vector<StatusMenu::Entry> StatusMenu::entries(bool canUpdate) {
    std::vector<Entry> result{
        // No shortcut: nothing of the application has the keyboard while the panel is closed, and
        // a key taken from every other application (Ctrl+B is their bold) is not ours to take.
        {Action::openPanel, "Open Quillbrook", std::nullopt},
        {Action::openSettings, "Settings\u2026", ','},
        {Action::openSetup, "Guided setup\u2026", std::nullopt},
    };
    if (canUpdate)
        result.push_back({Action::checkForUpdates, "Check for Updates\u2026", std::nullopt});
    result.push_back({Action::separator, "", std::nullopt});
    result.push_back({Action::quit, "Quit Quillbrook", 'Q'});
    return result;
}

void StatusMenu::rebuild(bool canUpdate, const std::string& language) {
    auto* menu = new QMenu();
    for (const Entry& entry : entries(canUpdate)) {
        if (entry.action == Action::separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(AppStrings::text(entry.key, language)));
        if (entry.shortcut)
            action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(*entry.shortcut)));
        // Shown as a reminder: the open panel handles these keys itself (`NotchPanel`).
        action->setShortcutContext(Qt::WidgetShortcut);
        const Action which = entry.action;
        connect(action, &QAction::triggered, this, [this, which] { Q_EMIT triggered(which); });
    }
    if (m_menu)
        m_menu->deleteLater();
    m_menu = menu;
    Q_EMIT rebuilt(menu);
}

} // namespace quillbrook
