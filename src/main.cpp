#include "app/media/MediaController.h"
#include "app/model/AppModel.h"
#include "app/model/KeychainStore.h"
#include "app/platform/AppPaths.h"
#include "app/platform/CoreLogBridge.h"
#include "app/platform/LibsecretBackend.h"
#include "app/platform/MprisBus.h"
#include "app/platform/NotificationSettingsLauncher.h"
#include "app/platform/PortalDesktopSettings.h"
#include "app/platform/QtAudioOutput.h"
#include "app/platform/QtScheduler.h"
#include "app/platform/SettingsStore.h"
#include "core/github/GitHubClient.h"
#include "core/transport/ProviderSession.h"
#include "core/vercel/VercelClient.h"
#include "core/workspace/WorkspaceStore.h"
#include "gui/shell/NotchController.h"

#include <QApplication>
#include <QDBusConnection>

#include <memory>

int main(int argc, char** argv) {
    using namespace quillbrook;
    // The panel places itself and shapes its input with X11 requests; on a Wayland session it
    // runs through XWayland unless the user chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbrook"));
    QApplication::setOrganizationDomain(QStringLiteral("quillbrook.dev"));
    QApplication::setQuitOnLastWindowClosed(false);

    installCoreLogBridge();
    const AppPaths paths = AppPaths::fromEnvironment();
    SettingsStore defaults(paths.settingsFile);
    QtScheduler scheduler;
    AppModel::Services services;
    services.githubClient = std::make_shared<GitHubClient>(ProviderSession::make());
    services.vercelClient = std::make_shared<VercelClient>(ProviderSession::make());
    services.workspaceStore = std::make_shared<WorkspaceStore>(paths.dataDirectory);
    services.keychain = std::make_shared<KeychainStore>(std::make_shared<LibsecretBackend>());
    services.audio = std::make_shared<QtAudioOutput>();
    // Media control registers nothing on the bus until the user turns it on.
    services.media = std::make_shared<MediaController>(
        defaults, std::make_unique<MprisBus>(QDBusConnection::sessionBus()));
    services.notificationSettings =
        std::make_shared<NotificationSettingsLauncher>(NotificationSettingsLauncher::fromEnvironment());
    AppModel model(defaults, scheduler, std::move(services));

    PortalDesktopSettings desktop(QDBusConnection::sessionBus());
    NotchController::Environment environment;
    environment.scheduler = &scheduler;
    environment.desktop = &desktop;
    NotchController controller(model, environment);
    // Open at start only while the guided setup waits; otherwise show the collapsed bar.
    controller.setExpanded(model.showOnboarding(), false);

    const int status = QApplication::exec();
    defaults.flush();
    return status;
}
