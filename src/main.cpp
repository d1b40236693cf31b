#include "app/media/MediaController.h"
#include "app/model/AppModel.h"
#include "app/model/KeychainStore.h"
#include "app/notifications/NotificationService.h"
#include "app/platform/AppPaths.h"
#include "app/platform/CoreLogBridge.h"
#include "app/platform/DBusSessionWatcher.h"
#include "app/platform/FileSizeLimit.h"
#include "app/platform/LibsecretBackend.h"
#include "app/platform/MprisBus.h"
#include "app/platform/NotificationSettingsLauncher.h"
#include "app/platform/PortalDesktopSettings.h"
#include "app/platform/QtAudioOutput.h"
#include "app/platform/QtScheduler.h"
#include "app/platform/SettingsStore.h"
#include "app/platform/SingleInstance.h"
#include "app/platform/TerminationSignals.h"
#include "app/platform/ThreadPoolExecutor.h"
#include "app/update/SoftwareUpdater.h"
#include "app/update/UpdateBuildSettings.h"
#include "core/base/Version.h"
#include "core/github/GitHubClient.h"
#include "core/transport/ProviderSession.h"
#include "core/update/UpdateConfiguration.h"
#include "core/vercel/VercelClient.h"
#include "core/workspace/WorkspaceStore.h"
#include "gui/design/PanelStyle.h"
#include "gui/design/SecureTextEvents.h"
#include "gui/platform/DesktopFolderDialogs.h"
#include "gui/shell/AppDelegate.h"

#include <QApplication>
#include <QDBusConnection>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer build: the web engine's own library, opened when a site is first shown, frees some
// of its objects with a sized delete of another size when a page closes. AddressSanitizer sees only
// our side of it and would end the application there; every other check stays on, and the
// environment's ASAN_OPTIONS still decides over this.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif

int main(int argc, char** argv) {
    using namespace quillbrook;
    // A save past the file-size limit fails and says so, as on a full disk, rather than ending the
    // process with what it held.
    ignoreFileSizeLimitSignal();
    // The panel places itself and shapes its input with X11 requests; on a Wayland session it
    // runs through XWayland unless the user chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The collapsed bar's frames are a few hundred pixels each. Through shared memory every frame
    // first waits on a round trip to the X server (the window's image may still be read), which
    // costs more than sending those pixels with the request; the open panel's larger repaints pay
    // one more copy instead. The user's own choice stands.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // One Quillbrook per session, decided before anything opens a window or a file: a second
    // launch asks the first to open its panel and leaves.
    SingleInstance instance(SingleInstance::sessionConnection());
    const SingleInstance::Claim claim = instance.claim();
    if (claim == SingleInstance::Claim::handedOver || claim == SingleInstance::Claim::ownerSilent)
        return 0;

    // Where the files live is known before anything starts; without it there is nothing to run on.
    std::optional<AppPaths> resolvedPaths;
    try {
        resolvedPaths = AppPaths::fromEnvironment();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Quillbrook cannot start: %s\n", error.what());
        return 1;
    }
    const AppPaths paths = *resolvedPaths;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbrook"));
    QApplication::setOrganizationDomain(QStringLiteral("quillbrook.dev"));
    QApplication::setDesktopFileName(QStringLiteral("dev.quillbrook.Quillbrook"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The panel looks the same on every desktop: Fusion with the kit's scroll bars, boxes and tooltips.
    PanelStyle::install();
    // Before any window shows: a key typed into a secure field never reaches the accessibility bus.
    SecureTextEvents::install();

    installCoreLogBridge();
    installLogLineBound();
    SettingsStore defaults(paths.settingsFile);
    QtScheduler scheduler;
    PortalDesktopSettings desktop(QDBusConnection::sessionBus());
    DBusSessionWatcher sessionWatcher(QDBusConnection::systemBus(), QDBusConnection::sessionBus());

    AppDelegate::Environment environment;
    environment.makeModel = [&] {
        AppModel::Services services;
        services.githubClient = std::make_shared<GitHubClient>(ProviderSession::make());
        services.vercelClient = std::make_shared<VercelClient>(ProviderSession::make());
        services.workspaceStore = std::make_shared<WorkspaceStore>(paths.dataDirectory);
        services.keychain = std::make_shared<KeychainStore>(std::make_shared<LibsecretBackend>());
        // Choosing and creating the project folder, export and import.
        services.folderDialogs = std::make_shared<DesktopFolderDialogs>();
        services.audio = std::make_shared<QtAudioOutput>();
        // Media control registers nothing on the bus until the user turns it on.
        services.media = std::make_shared<MediaController>(
            defaults, std::make_unique<MprisBus>(QDBusConnection::sessionBus()));
        services.notificationSettings =
            std::make_shared<NotificationSettingsLauncher>(NotificationSettingsLauncher::fromEnvironment());
        return std::make_unique<AppModel>(defaults, scheduler, std::move(services));
    };
    environment.controller.scheduler = &scheduler;
    environment.controller.desktop = &desktop;
    environment.sessionWatcher = &sessionWatcher;
    environment.makeNotificationService = [&](AppModel& model) -> std::unique_ptr<QObject> {
        return std::make_unique<NotificationService>(model, defaults, QDBusConnection::sessionBus());
    };
    environment.makeUpdater = [&]() -> std::unique_ptr<SoftwareUpdater> {
        SoftwareUpdater::Environment updates;
        updates.defaults = &defaults;
        updates.scheduler = &scheduler;
        updates.session = ProviderSession::make();
        updates.executor = std::make_shared<ThreadPoolExecutor>(1);
        updates.currentVersion = std::string(kApplicationVersion);
        return SoftwareUpdater::create(UpdateConfiguration::decide(kBuildUpdateFeed, kBuildUpdatePublicKey),
                                       std::move(updates));
    };
    AppDelegate delegate(std::move(environment));
    delegate.start();
    QObject::connect(&instance, &SingleInstance::openRequested, &delegate, &AppDelegate::openPanel);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &delegate,
                     &AppDelegate::terminateWithoutAsking);

    // Leaving destroys the delegate (the model writes a waiting save and finishes every write),
    // then the settings, which write what they still hold.
    return QApplication::exec();
}
