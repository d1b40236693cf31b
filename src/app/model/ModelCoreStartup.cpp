// Building the model: the workspace, settings and records, and the start of the clock.
#include "app/model/ModelCore.h"

#include "app/model/ModelFacets.h"
#include "core/text/AppStrings.h"

#include "app/integrations/BusinessIntegrations.h"

#include "app/model/KeychainStore.h"
#include "app/model/ProviderDescriptor.h"
#include "app/platform/LogCategories.h"
#include "app/platform/Scheduler.h"
#include "app/platform/SettingsStore.h"
#include "app/platform/ThreadPoolExecutor.h"
#include "core/state/RefreshSchedules.h"
#include "core/workspace/WorkspaceStore.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

namespace model_startup {

// Long before any date the model compares against.
const Date kDistantPast = dateFromReferenceSeconds(-63'113'904'000.0);

constexpr double kClockInterval = 1.0;

bool backupExists(const WorkspaceStore& store) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(store.backup(), error);
    // A backup that cannot even be looked at counts as present: nothing may replace it blindly.
    if (error)
        return error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory;
    return std::filesystem::exists(status);
}

// One selected project reads at most two providers at once; the integrations add a few more.
constexpr int kNetworkThreads = 4;

// A stored record decoded by `decode`, or nothing when it is absent or does not decode.
template <typename Decode>
auto readRecord(const SettingsStore& defaults, const std::string& key, Decode decode)
    -> std::optional<decltype(decode(nlohmann::json()))> {
    const auto text = defaults.jsonText(key);
    if (!text)
        return std::nullopt;
    try {
        return decode(nlohmann::json::parse(*text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace model_startup

ModelCore::ModelCore(SettingsStore& defaults, Scheduler& scheduler, Services services, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_scheduler(scheduler),
      m_githubClient(std::move(services.githubClient)), m_vercelClient(std::move(services.vercelClient)),
      m_workspaceStore(std::move(services.workspaceStore)), m_keychain(std::move(services.keychain)),
      m_media(std::move(services.media)), m_folderDialogs(std::move(services.folderDialogs)),
      m_integrationClients(std::move(services.integrationClients)),
      m_networkPool(std::move(services.networkPool)), m_keyringWorker(std::move(services.keyringWorker)),
      m_storageWorker(std::move(services.storageWorker)), m_clock(std::move(services.clock)),
      m_calendar(std::move(services.calendar)), m_preferredLanguages(std::move(services.preferredLanguages)),
      m_openURL(std::move(services.openURL)),
      m_sounds(std::move(services.audio), std::move(services.monotonicClock)),
      m_workspace(placeholderWorkspace()), m_now(currentTime()),
      m_lastRefreshCheck(model_startup::kDistantPast),
      m_notificationSettings(std::move(services.notificationSettings)) {
    // A failed write of the settings file is told on the settings screen, not only logged.
    connect(&m_defaults, &SettingsStore::writeFailedChanged, this,
            [this] { publish(Field::settingsWriteFailed); });
    // Clients the caller did not give come from the provider table; the integrations make theirs
    // when they are first used.
    ProviderClients clients;
    clients.github = m_githubClient;
    clients.vercel = m_vercelClient;
    const ClientContext context{m_clock};
    for (const ProviderDescriptor& row : kProviderDescriptors)
        if (row.makeClient && !row.integration)
            row.makeClient(clients, context);
    m_githubClient = clients.github;
    m_vercelClient = clients.vercel;
    if (!m_networkPool)
        m_networkPool = std::make_shared<ThreadPoolExecutor>(model_startup::kNetworkThreads);
    if (!m_keyringWorker)
        m_keyringWorker = std::make_shared<ThreadPoolExecutor>(1);
    if (!m_storageWorker)
        m_storageWorker = std::make_shared<ThreadPoolExecutor>(1);
    wireChannels();
    m_mascot = std::make_unique<MascotController>(m_scheduler, [this] { return currentTime(); });
    wirePublication();

    loadWorkspace();
    readSettings();
    installLanguage();
    // The first project made above is named in the language the settings give.
    if (m_namesFirstProject) {
        try {
            m_workspace.renameSelected(AppStrings::text(kPlaceholderProjectName, m_settings.language()));
        } catch (const std::exception&) {
            // A translation that breaks the name rule leaves the English name.
        }
        m_namesFirstProject = false;
    }
    readFocusRecords();
    finishExpiredFocusSession();
    applyThemeStatics();
    decideOnboarding();
    loadSchedules();

    // A new or migrated workspace, or one that lost its sample projects, is saved at once. The
    // save refuses while a storage error stands, so a placeholder never replaces anything.
    const bool storedFileExists = m_workspaceStore && m_workspaceStore->exists();
    if (!storedFileExists || m_removedSamples)
        saveWorkspace(false);
    measureWorkspace();

    loadCredentialStatus();
    wireSounds();
    detectFromFolder();
    startClock();
    refreshIfNeeded();
}

void ModelCore::loadWorkspace() {
    std::optional<Workspace> loaded;
    std::optional<std::string> error;
    // Saves of an earlier run that were cut off (a kill, a power loss) leave hidden copies of the
    // workspace behind. Nothing of this run has saved yet, and no other instance writes here.
    if (m_workspaceStore)
        if (const std::size_t removed = m_workspaceStore->removeInterruptedWrites())
            qCInfo(logStorage) << "Removed" << removed << "temporary files of interrupted saves";
    if (m_workspaceStore && !m_workspaceStore->exists() && model_startup::backupExists(*m_workspaceStore)) {
        // The current file is gone but its backup is there: this is no first run, and a save
        // would rotate a placeholder over the user's only copy. Restoring is the way out.
        qCWarning(logStorage) << "The workspace file is missing but its backup exists; nothing is written.";
        error = kUnreadableWorkspaceFileError;
    } else if (m_workspaceStore && m_workspaceStore->exists()) {
        try {
            loaded = m_workspaceStore->load();
        } catch (const std::exception& failure) {
            qCWarning(logStorage).noquote() << "The workspace file could not be read:" << failure.what();
            error = kUnreadableWorkspaceFileError;
        }
    } else if (const auto stored = m_defaults.jsonText("workspace.v1")) {
        try {
            loaded = Workspace::decode(*stored);
        } catch (const std::exception& failure) {
            qCWarning(logStorage).noquote()
                << "The workspace stored in the settings could not be read:" << failure.what();
            error = kUnreadableStoredWorkspaceError;
        }
    } else {
        // The single-project settings of older versions; all empty on a first launch.
        const std::string repository = m_defaults.stringValue("repository").value_or("");
        const std::string scratchpad = m_defaults.stringValue("scratchpad").value_or("");
        const std::string intent = m_defaults.stringValue("focusIntent").value_or("");
        loaded = Workspace(
            WorkspaceProject(kPlaceholderProjectName, repository, scratchpad, intent, !repository.empty()));
        m_namesFirstProject = repository.empty();
        if (!repository.empty()) {
            // The repository's last part names the project when it passes the project name rule.
            const auto slash = repository.rfind('/');
            try {
                loaded->renameSelected(slash == std::string::npos ? repository
                                                                  : repository.substr(slash + 1));
            } catch (const std::exception&) {
            }
        }
    }

    if (loaded) {
        m_removedSamples = loaded->removeLegacySamples();
        m_workspace = std::move(*loaded);
    } else {
        m_workspace = placeholderWorkspace();
        m_namesFirstProject = true;
    }
    m_storageError = error;

    const WorkspaceProject& selected = m_workspace.selected();
    m_note = selected.note;
    m_noteFormatting = selected.noteFormatting;
    m_focusIntent = selected.focusIntent;
}

void ModelCore::readFocusRecords() {
    m_focus = model_startup::readRecord(m_defaults, "focus", [](const nlohmann::json& value) {
                  return FocusSession::fromJson(value);
              }).value_or(FocusSession(25));
    m_focusLog = model_startup::readRecord(m_defaults, "focus.log.v1", [](const nlohmann::json& value) {
                     return FocusLog::fromJson(value);
                 }).value_or(FocusLog{});
}

void ModelCore::finishExpiredFocusSession() {
    // A session that ran out while the application was closed is completed and logged at its
    // deadline, without sound or alert.
    const FocusSession::Phase phase = m_focus.phase();
    const std::optional<Date> deadline = m_focus.deadline();
    const Date at = currentTime();
    m_focus.reconcile(at);
    if (phase != FocusSession::Phase::running || m_focus.phase() != FocusSession::Phase::completed)
        return;
    writeJsonRecord("focus", [&] { return m_focus.toJson().dump(); });
    logFocusCompletion(deadline.value_or(at));
}

void ModelCore::decideOnboarding() {
    if (m_storageError)
        return;
    const WorkspaceProject& selected = m_workspace.selected();
    const bool untouchedFirstProject =
        m_defaults.boolValue("onboardingComplete") != std::optional<bool>(true) &&
        m_workspace.projects().size() == 1 && selected.githubRepository.empty() && !selected.vercel &&
        selected.note.empty();
    m_showOnboarding =
        untouchedFirstProject || m_defaults.boolValue("onboardingForced") == std::optional<bool>(true);
}

void ModelCore::loadSchedules() {
    // Both maps are stored back at once, so a record that did not decode is replaced.
    const auto read = [&](const char* key) {
        return model_startup::readRecord(
                   m_defaults, key,
                   [](const nlohmann::json& value) { return refreshSchedulesFromJson(value); })
            .value_or(RefreshSchedules{});
    };
    m_github.setSchedules(read("refresh.github.v1"));
    m_vercel.setSchedules(read("refresh.vercel.v1"));
    recallStoredFailures(m_github,
                         [](const WorkspaceProject& project) { return !project.githubRepository.empty(); });
    recallStoredFailures(m_vercel,
                         [](const WorkspaceProject& project) { return project.vercel.has_value(); });
}

void ModelCore::recallStoredFailures(ProviderChannelState& channel,
                                     const std::function<bool(const WorkspaceProject&)>& uses) {
    // A project that no longer uses the provider is never read by it, so nothing could end a
    // failure stored for it: its schedule goes.
    RefreshSchedules schedules = channel.schedules();
    bool dropped = false;
    for (const WorkspaceProject& project : m_workspace.projects())
        if (!uses(project))
            dropped = schedules.erase(project.id()) > 0 || dropped;
    if (dropped)
        channel.setSchedules(std::move(schedules));
    // The back-off of a failure survives a restart and keeps the next request away for up to an
    // hour; meanwhile the project must not read as fine.
    for (const auto& [project, schedule] : channel.schedules())
        if (schedule.failureCount > 0 && !channel.failureOf(project))
            channel.rememberFailure(project, kEarlierRefreshFailedError);
    channel.setError(channel.failureOf(selectedProject().id()));
}

void ModelCore::wireSounds() {
    m_sounds.enabled = m_settings.soundEnabled();
    m_sounds.volume = m_settings.soundVolume();
    // The player belongs to the model, so the test cannot outlive it. Cues are silent in the
    // notification quiet hours, read at the moment of each cue.
    m_sounds.isQuiet = [this] {
        return m_settings.notificationPreferences().isQuiet(currentTime(), userCalendar());
    };
}

void ModelCore::startClock() {
    std::weak_ptr<bool> alive = m_alive;
    m_clockTimer = m_scheduler.schedule(model_startup::kClockInterval, [this, alive] {
        if (alive.expired() || !*alive.lock())
            return;
        // Rescheduled first, so a tick that fails cannot stop the clock.
        startClock();
        tick();
    });
}

} // namespace quillbrook
