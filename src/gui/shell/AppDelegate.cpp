#include "gui/shell/AppDelegate.h"

#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "app/platform/SessionWatcher.h"
#include "core/text/AppStrings.h"
#include "gui/design/AnimationTimeline.h"
#include "gui/design/keyboard/InputOrder.h"
#include "gui/platform/DialogOwner.h"
#include "gui/shell/AppIcon.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "gui/shell/RootViewLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QUrl>

namespace quillbrook {

namespace app_delegate_detail {

QString text(std::string_view key, const std::string& language) {
    return QString::fromStdString(AppStrings::text(key, language));
}

} // namespace app_delegate_detail

AppDelegate::AppDelegate(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)) {
    connect(&m_menu, &StatusMenu::triggered, this, &AppDelegate::onMenuAction);
}

AppDelegate::~AppDelegate() {
    if (m_model && m_model->facets().desktop.refreshSuspended())
        AnimationTimeline::setSuspended(false);
    // The tray icon first: its menu belongs to the status menu.
    m_statusItem.reset();
    m_updater.reset();
    m_notifications.reset();
    m_controller.reset();
    m_model.reset();
}

void AppDelegate::start() {
    if (m_started || !m_environment.makeModel)
        return;
    m_started = true;
    m_model = m_environment.makeModel();
    if (!m_model)
        return;
    m_controller = std::make_unique<NotchController>(*m_model, m_environment.controller);
    // The menu's shortcuts, pressed in the panel.
    connect(m_controller.get(), &NotchController::settingsRequested, this, &AppDelegate::openSettings);
    connect(m_controller.get(), &NotchController::quitRequested, this, &AppDelegate::quit);
    createNotificationService();
    createStatusItem();
    linkRootView();
    rebuildMenu();
    installUpdater();
    rebuildMenu();
    connect(m_model.get(), &AppModel::languageChanged, this, &AppDelegate::rebuildMenu);
    // Qt's own texts (the file dialogs) follow the application's language.
    const auto translateQt = [this] {
        m_qtTranslations.apply(QString::fromStdString(m_model->facets().settings.languageCode()));
    };
    translateQt();
    connect(m_model.get(), &AppModel::languageChanged, this, translateQt);
    if (m_model->facets().setup.showOnboarding()) {
        openPanel();
    } else {
        m_controller->setExpanded(false, false);
    }
    if (m_environment.sessionWatcher != nullptr)
        connect(m_environment.sessionWatcher, &SessionWatcher::suspensionChanged, this,
                &AppDelegate::suspensionChanged);
    // A logout asks the application to save what it holds before the session ends.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, &AppDelegate::flushPendingSave);
}

void AppDelegate::createNotificationService() {
    // Built over the model, whose signals it follows; it lives as long as the delegate.
    if (m_environment.makeNotificationService)
        m_notifications = m_environment.makeNotificationService(*m_model);
}

void AppDelegate::createStatusItem() {
    const bool trayAvailable = m_environment.trayAvailable ? m_environment.trayAvailable()
                                                           : QSystemTrayIcon::isSystemTrayAvailable();
    if (!trayAvailable) {
        // Without a tray the bar is the only way back into the panel: it stays even when the
        // overlay setting turns it off.
        m_controller->setBarRequired(true);
        m_model->facets().desktop.setTrayAvailable(false);
        offerMenuOnBar();
        return;
    }
    m_statusItem = std::make_unique<QSystemTrayIcon>(AppIcon::icon());
    m_statusItem->setToolTip(QStringLiteral("Quillbrook"));
    // A left click (the item's Activate) opens the panel, as the behaviour pane promises; the menu
    // stays on the right click, which the tray host shows itself.
    connect(m_statusItem.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    openPanel();
            });
    m_statusItem->show();
}

void AppDelegate::linkRootView() {
    // What the bar and header show of the integrations and the backup, and the menu on the bar
    // where no tray shows it.
    quillbrook::linkRootView(m_controller->rootView(), m_model->facets(),
                             [this]() -> QMenu* { return m_barHasMenu ? m_menu.menu() : nullptr; });
}

void AppDelegate::offerMenuOnBar() {
    // Without a tray the collapsed bar is the only way back in: a right click on it opens the
    // same menu. Child views that take no context menu pass the request up to the window.
    m_barHasMenu = true;
    NotchPanel& panel = m_controller->panel();
    panel.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&panel, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        if (m_model == nullptr || m_model->facets().panel.isExpanded() || m_menu.menu() == nullptr)
            return;
        m_menu.menu()->popup(m_controller->panel().mapToGlobal(position));
    });
}

void AppDelegate::rebuildMenu() {
    if (!m_model)
        return;
    m_menu.rebuild(m_updater != nullptr, m_model->facets().settings.language());
    if (m_statusItem)
        m_statusItem->setContextMenu(m_menu.menu());
}

void AppDelegate::installUpdater() {
    m_updater = m_environment.makeUpdater ? m_environment.makeUpdater() : nullptr;
    if (m_updater) {
        connect(m_updater.get(), &SoftwareUpdater::checkFinished, this, &AppDelegate::showUpdateResult);
        UpdaterHooks hooks = m_updater->hooks();
        // A check the user asks for brings the application forward first, where its answer shows.
        QPointer<AppDelegate> self(this);
        hooks.check = [self, check = std::move(hooks.check)] {
            if (self)
                self->bringForward();
            if (check)
                check();
        };
        m_model->facets().desktop.setUpdater(std::move(hooks));
    } else {
        m_model->facets().desktop.setUpdater(std::nullopt);
    }
}

void AppDelegate::suspensionChanged(const QString& reason, bool suspended) {
    if (!m_model)
        return;
    for (const char* known :
         {SessionWatcher::kSystemReason, SessionWatcher::kDisplayReason, SessionWatcher::kSessionReason})
        if (reason == QLatin1String(known)) {
            m_model->facets().desktop.setRefreshSuspended(suspended, known);
            // Nobody sees the screen: the mascot and every other animation hold still too.
            AnimationTimeline::setSuspended(m_model->facets().desktop.refreshSuspended());
            return;
        }
}

void AppDelegate::bringForward() {
    // Never above a dialog of the application that is open.
    NotchPanel& panel = m_controller->panel();
    panel.orderFront();
    if (m_controller->openDialogs() == 0)
        panel.makeKey();
}

void AppDelegate::openPanel() {
    if (!m_controller)
        return;
    m_controller->setExpanded(true, false);
    bringForward();
}

void AppDelegate::openSettings() {
    if (!m_controller)
        return;
    m_model->facets().navigation.setSection(Section::settings);
    openPanel();
}

void AppDelegate::openSetup() {
    if (!m_controller || m_model->facets().data.storageError())
        return;
    m_model->facets().navigation.setShowOnboarding(true);
    openPanel();
}

void AppDelegate::checkForUpdates() {
    if (!m_controller)
        return;
    const std::optional<UpdaterHooks>& hooks = m_model->facets().settings.updater();
    if (hooks && hooks->check)
        hooks->check();
}

void AppDelegate::onMenuAction(StatusMenu::Action action) {
    switch (action) {
    case StatusMenu::Action::openPanel:
        openPanel();
        break;
    case StatusMenu::Action::openSettings:
        openSettings();
        break;
    case StatusMenu::Action::openSetup:
        openSetup();
        break;
    case StatusMenu::Action::checkForUpdates:
        checkForUpdates();
        break;
    case StatusMenu::Action::quit:
        quit();
        break;
    case StatusMenu::Action::separator:
        break;
    }
}

void AppDelegate::flushPendingSave() {
    if (m_model && m_model->facets().data.hasPendingSave())
        m_model->facets().data.saveNow();
}

void AppDelegate::quit() {
    if (m_terminating)
        return;
    InputOrder::inTurn(this, [this] { quitInTurn(); });
}

void AppDelegate::quitInTurn() {
    if (m_terminating)
        return;
    if (!m_controller) {
        terminate();
        return;
    }
    flushPendingSave();
    if (!m_model->facets().data.storageError()) {
        terminate();
        return;
    }
    QPointer<AppDelegate> self(this);
    askQuit([self](QuitAnswer answer) {
        if (self && answer == QuitAnswer::quitAnyway)
            self->terminate();
    });
}

void AppDelegate::terminateWithoutAsking() {
    if (m_terminating)
        return;
    flushPendingSave();
    terminate();
}

void AppDelegate::terminate() {
    if (m_terminating)
        return;
    m_terminating = true;
    if (m_environment.terminate)
        m_environment.terminate();
    else
        QCoreApplication::quit();
}

QString AppDelegate::quitMessage(const std::string& language) {
    return app_delegate_detail::text("Some changes could not be saved", language);
}

QString AppDelegate::quitDetail(const std::string& language) {
    return app_delegate_detail::text(
        "Quit anyway may lose unsaved changes. Your existing saved files are preserved.", language);
}

void AppDelegate::askQuit(std::function<void(QuitAnswer)> answered) {
    if (m_environment.askQuit) {
        m_environment.askQuit(std::move(answered));
        return;
    }
    if (m_quitQuestion) {
        // Asked already: the open question comes forward, and answers the first quit.
        m_quitQuestion->raise();
        m_quitQuestion->activateWindow();
        return;
    }
    const std::string& language = m_model->facets().settings.language();
    auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quillbrook"), quitMessage(language));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::NonModal);
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(quitDetail(language));
    QPushButton* keep =
        alert->addButton(app_delegate_detail::text("Keep open", language), QMessageBox::RejectRole);
    QPushButton* quitAnyway =
        alert->addButton(app_delegate_detail::text("Quit anyway", language), QMessageBox::DestructiveRole);
    alert->setDefaultButton(keep);
    alert->setEscapeButton(keep);
    // Answered once, when the alert closes, whichever way it closes (a button, Escape, the
    // window's close box: all but "Quit anyway" keep the application open).
    connect(alert, &QDialog::finished, this, [alert, quitAnyway, answered = std::move(answered)](int) {
        answered(alert->clickedButton() == quitAnyway ? QuitAnswer::quitAnyway : QuitAnswer::keepOpen);
    });
    m_quitQuestion = alert;
    DialogOwner::show(alert);
}

void AppDelegate::showUpdateResult(const SoftwareUpdater::Result& result) {
    if (!m_model)
        return;
    const std::string& language = m_model->facets().settings.language();
    if (!result.release && (!result.userInitiated))
        return;
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Quillbrook"), QString());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    if (result.release) {
        box->setText(QString::fromStdString(AppStrings::format(
            "Quillbrook %@ is available.", {FormatArgument(result.release->version)}, language)));
        box->setInformativeText(app_delegate_detail::text(
            "The release page says how to install it. Nothing is downloaded by Quillbrook.", language));
        QPushButton* open =
            box->addButton(app_delegate_detail::text("Open release page", language), QMessageBox::AcceptRole);
        box->addButton(app_delegate_detail::text("Later", language), QMessageBox::RejectRole);
        const QString url = QString::fromStdString(result.release->url);
        connect(box, &QMessageBox::buttonClicked, box, [open, url](QAbstractButton* button) {
            if (button == open)
                QDesktopServices::openUrl(QUrl(url));
        });
    } else if (!result.error.empty()) {
        box->setIcon(QMessageBox::Warning);
        // The reason goes into the plain-text part: it is never read as markup.
        box->setText(app_delegate_detail::text("The update check failed.", language) + QLatin1Char('\n') +
                     QString::fromStdString(result.error));
    } else {
        box->setText(app_delegate_detail::text("Quillbrook is up to date.", language));
    }
    DialogOwner::show(box);
}

} // namespace quillbrook
