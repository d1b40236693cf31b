#pragma once

#include "app/model/AppModel.h"
#include "app/model/KeychainStore.h"
#include "app/model/ModelCore.h"
#include "app/model/ModelFacets.h"
#include "app/platform/NotificationSettingsLauncher.h"
#include "app/platform/SettingsStore.h"
#include "core/github/GitHubClient.h"
#include "core/integrations/AgentMetricsClient.h"
#include "core/integrations/DataFastClient.h"
#include "core/integrations/GitLabClient.h"
#include "core/integrations/LinearClient.h"
#include "core/integrations/ResendClient.h"
#include "core/integrations/SentryClient.h"
#include "core/integrations/StripeClient.h"
#include "core/integrations/SupabaseClient.h"
#include "core/vercel/VercelClient.h"
#include "core/workspace/WorkspaceStore.h"
#include "support/CueRecorder.h"
#include "support/FakeFolderDialogs.h"
#include "support/FakeHttpSession.h"
#include "support/FakeSecretBackend.h"
#include "support/Files.h"
#include "support/InlineExecutor.h"
#include "support/ManualScheduler.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace quillbrook::test {

// Everything the model is built over, in a temporary folder: settings, workspace store, a
// scheduler and wall clock driven by hand (UTC), fake HTTP sessions under the real clients, an
// in-memory keyring and folder panels the test answers. Nothing touches the real home folder.
class ModelHarness {
public:
    ModelHarness()
        : defaults(std::make_unique<SettingsStore>(folder.path() / "config" / "settings.json")),
          store(std::make_shared<WorkspaceStore>(folder.path() / "data")) {}

    // Builds the model and returns its state, which the model's tests drive directly (`root()` is
    // the model the shell and the pages are given); without `withStore` the workspace lives in the
    // settings.
    ModelCore& build(bool withStore = true) {
        model.reset();
        AppModel::Services services;
        std::function<Date()> clock;
        if (liveScheduler == nullptr)
            clock = [this] { return scheduler.now() + Seconds(clockShift); };
        services.githubClient =
            std::make_shared<GitHubClient>(githubTransport ? githubTransport : githubSession,
                                           GitHubClient::Options{githubApiRoot, clock, std::string("UTC")});
        services.vercelClient =
            std::make_shared<VercelClient>(vercelTransport ? vercelTransport : vercelSession, clock);
        ProviderClients& integrations = services.integrationClients;
        integrations.linear = std::make_shared<LinearClient>(integrationSession, clock);
        integrations.stripe = std::make_shared<StripeClient>(integrationSession, clock);
        integrations.gitlab = std::make_shared<GitLabClient>(integrationSession, clock);
        integrations.datafast = std::make_shared<DataFastClient>(integrationSession, clock);
        integrations.sentry = std::make_shared<SentryClient>(integrationSession, clock);
        integrations.supabase = std::make_shared<SupabaseClient>(integrationSession, clock);
        integrations.resend = std::make_shared<ResendClient>(integrationSession, clock);
        integrations.agents = std::make_shared<AgentMetricsClient>(integrationSession, clock);
        services.workspaceStore = withStore ? store : nullptr;
        services.keychain = keychain;
        services.folderDialogs = desktopDialogs ? desktopDialogs : dialogs;
        services.notificationSettings = notificationSettings;
        services.clock = clock;
        services.calendar = [] { return Calendar::utc(); };
        services.preferredLanguages = [] { return std::vector<std::string>{}; };
        services.networkPool = networkPool ? networkPool : executor;
        services.keyringWorker = keyringWorker ? keyringWorker : executor;
        services.storageWorker = storageWorker ? storageWorker : executor;
        services.audio = audio;
        // Far enough apart that the player's gap between cues never drops one.
        services.monotonicClock = [this] { return steady += std::chrono::seconds(5); };
        services.openURL = [this](const std::string& url) { openedURLs.push_back(url); };
        model = std::make_unique<AppModel>(*defaults, liveScheduler ? *liveScheduler : scheduler,
                                           std::move(services));
        return model->core();
    }

    AppModel& root() { return *model; }

    // Delivers every result that background work has posted, and what those results start.
    static void deliver() {
        for (int round = 0; round < 16; ++round)
            QCoreApplication::processEvents();
    }

    // The fields announced since `spy` was made, in order: the model's published fields, or with
    // `SettingField` those of a spy on the settings facet's `settingChanged`.
    template <typename Field = AppModel::Field> static std::vector<Field> fields(const QSignalSpy& spy) {
        std::vector<Field> result;
        for (const auto& arguments : spy)
            result.push_back(arguments.at(0).value<Field>());
        return result;
    }

    TemporaryFolder folder;
    std::unique_ptr<SettingsStore> defaults;
    ManualScheduler scheduler;
    std::shared_ptr<FakeHttpSession> githubSession = std::make_shared<FakeHttpSession>();
    // A test may point the GitHub client at a server of its own (a loopback API) before `build`.
    std::shared_ptr<HttpSession> githubTransport;
    std::string githubApiRoot = std::string(GitHubClient::kApiRoot);
    std::shared_ptr<FakeHttpSession> vercelSession = std::make_shared<FakeHttpSession>();
    // A test may answer Vercel from a session of its own (routes by address) before `build`.
    std::shared_ptr<HttpSession> vercelTransport;
    // Under the eight integration clients; a test may put its own session here before `build`.
    std::shared_ptr<HttpSession> integrationSession = std::make_shared<FakeHttpSession>();
    std::shared_ptr<FakeSecretBackend> secrets = std::make_shared<FakeSecretBackend>();
    std::shared_ptr<KeychainStore> keychain = std::make_shared<KeychainStore>(secrets);
    std::shared_ptr<WorkspaceStore> store;
    std::shared_ptr<FakeFolderDialogs> dialogs = std::make_shared<FakeFolderDialogs>();
    // When set before `build`, the folder panels the model opens in place of `dialogs` (the
    // desktop's own, for a test that walks the running application).
    std::shared_ptr<FolderDialogs> desktopDialogs;
    // When set before `build`, the model waits on this scheduler (a `QtScheduler`: real time) in
    // place of `scheduler`, and reads the system clock.
    Scheduler* liveScheduler = nullptr;
    // Absent unless a test gives one.
    std::shared_ptr<NotificationSettingsLauncher> notificationSettings;
    // Background work runs in place; its results arrive when the test processes events.
    std::shared_ptr<InlineExecutor> executor = std::make_shared<InlineExecutor>();
    // When set before `build`, the network pool in place of `executor` (a `HeldExecutor` keeps a
    // provider's answer until the test releases it).
    std::shared_ptr<BackgroundExecutor> networkPool;
    // When set before `build`, the storage worker in place of `executor` (a `HeldExecutor` lets a
    // test decide when a save or an import answers).
    std::shared_ptr<BackgroundExecutor> storageWorker;
    // The keyring worker, when a test gives one of its own (a `HeldExecutor`); else `executor`.
    std::shared_ptr<BackgroundExecutor> keyringWorker;
    // Sound cues the model played.
    std::shared_ptr<CueRecorder> audio = std::make_shared<CueRecorder>();
    std::chrono::steady_clock::time_point steady;
    // Seconds the wall clock runs ahead of the scheduler: a jump without clock ticks, as after
    // the computer slept.
    double clockShift = 0;
    // Links the model asked the desktop to open.
    std::vector<std::string> openedURLs;
    std::unique_ptr<AppModel> model;
};

// The read faces of GitHub and Vercel, as pages read them.
inline ProviderView& githubView(ModelCore& model) {
    return model.facets().provider(ConnectedProvider::github());
}
inline ProviderView& vercelView(ModelCore& model) {
    return model.facets().provider(ConnectedProvider::vercel());
}

// The provider object of GitHub (`GitHubSnapshot`) or Vercel (`VercelSnapshot`), typed, for the
// tests about its state itself (pages read it through `ProviderView`).
template <typename Snapshot> ProviderChannel<Snapshot>& channelOf(ModelCore& model) {
    for (const ConnectedProvider& provider : {ConnectedProvider::github(), ConnectedProvider::vercel()})
        if (auto* channel = dynamic_cast<ProviderChannel<Snapshot>*>(&model.channel(provider)))
            return *channel;
    throw std::logic_error("no provider object of that snapshot type");
}

} // namespace quillbrook::test
