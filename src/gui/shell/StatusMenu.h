#pragma once

#include <functional>

class QMenu;

namespace quillbrook {

// The application menu: "Open Quillbrook", "Settings…", "Guided setup…", "Check for Updates…"
// (only with an updater), then "Quit Quillbrook". The tray icon shows it; where no tray is
// available the collapsed bar shows it on a right click. Both fill their menu here, so the two
// never differ. Titles follow the stored language; the menu is rebuilt whole when it changes.
class StatusMenu {
public:
    struct Actions {
        std::function<void()> openPanel;
        std::function<void()> openSettings;
        std::function<void()> openSetup;
        // Empty: the build has no updater and the menu has no update entry.
        std::function<void()> checkForUpdates;
        std::function<void()> quit;
    };

    StatusMenu() = delete;

    // Clears `menu` and fills it with the entries above; an entry whose action is empty does
    // nothing when chosen.
    static void populate(QMenu& menu, const Actions& actions);
};

} // namespace quillbrook
