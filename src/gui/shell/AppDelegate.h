#pragma once

#include "app/update/SoftwareUpdater.h"
#include "gui/platform/QtTranslations.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/StatusMenu.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace quillbrook {

class AppModel;
class SessionWatcher;

// The application's spine: builds the model, the panel's controller, the tray icon with its menu
// and the updater in order, pauses refreshing while the computer sleeps or the session is
// switched away, and decides whether the application may quit. It owns every long-lived object
// for the life of the process and reaches the model through what it built.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    enum class QuitAnswer { keepOpen, quitAnyway };

    // What start-up is built over. Empty functions use the real desktop.
    struct Environment {
        // Builds the model over the workspace store, the settings and the two clients.
        std::function<std::unique_ptr<AppModel>()> makeModel;
        NotchController::Environment controller;
        // Builds the desktop notification service over the model (it follows the model's signals);
        // none: no notifications.
        std::function<std::unique_ptr<QObject>(AppModel&)> makeNotificationService;
        // Sleep, display and session states; none: refreshing is never paused.
        SessionWatcher* sessionWatcher = nullptr;
        // Builds the updater; null (or empty) for a build without an update feed.
        std::function<std::unique_ptr<SoftwareUpdater>()> makeUpdater;
        // Whether a tray host shows icons; QSystemTrayIcon's own answer when empty.
        std::function<bool()> trayAvailable;
        // Asks whether to quit after a storage error and hands the answer on, now or later; an
        // alert window (never a nested event loop) when empty.
        std::function<void(std::function<void(QuitAnswer)>)> askQuit;
        // Ends the event loop; QCoreApplication::quit when empty.
        std::function<void()> terminate;
    };

    explicit AppDelegate(Environment environment, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Start-up, once: model, controller, notification service, tray icon and menu, updater, the
    // language signal, the panel opened only while the guided setup waits, sleep watching.
    void start();

    // Builds the status menu anew in the current language.
    void rebuildMenu();
    // A suspension reason of the session watcher ("system", "display", "session") set or cleared.
    void suspensionChanged(const QString& reason, bool suspended);

    void openPanel();
    void openSettings();
    void openSetup();
    void checkForUpdates();
    // Flushes a waiting save and ends the application; after a storage error it asks the user
    // first, and ends only on "Quit anyway". The question is a window of its own that answers by
    // signal; a second quit while it is open brings it forward. It comes after the keys typed before
    // it, which a screen reader may still hold (`InputOrder`): they reach their notes and are saved.
    void quit();
    // A logout or SIGTERM: the waiting save is written and the application ends without a question.
    void terminateWithoutAsking();
    // Writes a waiting debounced save at once.
    void flushPendingSave();

    AppModel* model() const { return m_model.get(); }
    QObject* notificationService() const { return m_notifications.get(); }
    NotchController* controller() const { return m_controller.get(); }
    QSystemTrayIcon* statusItem() const { return m_statusItem.get(); }
    StatusMenu& statusMenu() { return m_menu; }
    SoftwareUpdater* updater() const { return m_updater.get(); }
    // Whether the collapsed bar offers the menu on a right click (no tray host).
    bool barHasMenu() const { return m_barHasMenu; }
    // The quit question while it is open, else null.
    QMessageBox* quitQuestion() const { return m_quitQuestion; }

    // The texts of the quit question, in the model's language.
    static QString quitMessage(const std::string& language);
    static QString quitDetail(const std::string& language);

private:
    // Start-up step 5: the desktop notification service over the model and the settings.
    void createNotificationService();
    void createStatusItem();
    void linkRootView();
    void offerMenuOnBar();
    void installUpdater();
    void showUpdateResult(const SoftwareUpdater::Result& result);
    void onMenuAction(StatusMenu::Action action);
    void askQuit(std::function<void(QuitAnswer)> answered);
    // Quit in its turn.
    void quitInTurn();
    void terminate();
    void bringForward();

    Environment m_environment;
    // Declared in the order they are built: destroyed controller before model.
    // Before the model: it outlives every slot that uses it.
    QtTranslations m_qtTranslations;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<NotchController> m_controller;
    std::unique_ptr<QObject> m_notifications;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    std::unique_ptr<SoftwareUpdater> m_updater;
    StatusMenu m_menu;
    QPointer<QMessageBox> m_quitQuestion;
    bool m_started = false;
    bool m_barHasMenu = false;
    bool m_terminating = false;
};

} // namespace quillbrook
