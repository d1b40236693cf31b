#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The application's small menu: the tray icon's menu, and the collapsed bar's right-click menu on
// desktops without a tray. Built whole from `entries` every time, never edited in place, so a
// language change or the updater's arrival shows at once.
class StatusMenu : public QObject {
    Q_OBJECT

public:
    enum class Action { openPanel, openSettings, openSetup, checkForUpdates, separator, quit };
    Q_ENUM(Action)

    struct Entry {
        Action action;
        // The English key; empty for the separator.
        std::string key;
        // Ctrl plus this key, or none; every key shown works while the panel has the keyboard.
        std::optional<char> shortcut;
    };

    explicit StatusMenu(QObject* parent = nullptr);
    ~StatusMenu() override;

    // The entries in order: four items and the separator, with "Check for Updates…" before the
    // separator when the build can update.
    static std::vector<Entry> entries(bool canUpdate);

    // Replaces the menu with a new one whose titles are looked up in `language` ("system", "en",
    // "es"). The previous menu is deleted once control returns to the event loop, so a rebuild
    // from inside one of its own actions is safe.
    void rebuild(bool canUpdate, const std::string& language);
    // The current menu; null before the first rebuild.
    QMenu* menu() const { return m_menu; }

Q_SIGNALS:
    void triggered(quillbrook::StatusMenu::Action action);
    // A new menu replaced the previous one.
    void rebuilt(QMenu* menu);

private:
    QPointer<QMenu> m_menu;
};

} // namespace quillbrook
