#pragma once

#include "app/mascot/MascotController.h"
#include "app/mascot/NotchAlert.h"
#include "app/model/GitHubConnectFlow.h"
#include "app/model/ModelField.h"
#include "app/model/ModelServices.h"
#include "app/model/ProviderChannel.h"
#include "app/model/ProviderDescriptor.h"
#include "app/model/ProviderFailure.h"
#include "app/model/SettingsFacet.h"
#include "app/model/UpdaterHooks.h"
#include "app/model/VercelConnectFlow.h"
#include "app/sound/SoundPlayer.h"
#include "core/base/Calendar.h"
#include "core/base/Date.h"
#include "core/base/Uuid.h"
#include "core/github/GitHubSnapshot.h"
#include "core/state/AttentionEvent.h"
#include "core/state/ConnectedProvider.h"
#include "core/state/FocusLog.h"
#include "core/state/FocusSession.h"
#include "core/state/IntegrationKind.h"
#include "core/state/LayoutStyle.h"
#include "core/state/NotificationPreferences.h"
#include "core/state/PanelSize.h"
#include "core/state/RefreshSchedules.h"
#include "core/state/Section.h"
#include "core/state/SettingsPane.h"
#include "core/state/StatusSummary.h"
#include "core/state/Tab.h"
#include "core/vercel/VercelConfiguration.h"
#include "core/vercel/VercelSnapshot.h"
#include "core/workspace/CodeSnippet.h"
#include "core/workspace/ProjectFolder.h"
#include "core/workspace/Workspace.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillbrook {

class AudioOutput;
class BackgroundExecutor;
class BusinessIntegrations;
class FolderDialogs;
class GitHubClient;
class KeychainStore;
class MediaController;
class ModelFacets;
class NotificationSettingsLauncher;
class Scheduler;
class SettingsStore;
struct Deployment;
class VercelClient;
class WorkspaceStore;
template <typename Snapshot> struct ProviderRefreshRoad;

// The model's state and operations, on the GUI thread: every setting and stored record, the
// workspace and its selected project, the provider snapshots and their refresh state, the panel's
// navigation state and the signals the shell and the services follow. Every assignment of a
// published property emits `published` with its field; every assignment of a setting, the
// settings facet's `settingChanged`.
//
// Nothing outside the model's own code reads this class: `AppModel` builds it, and the shell, the
// services and the pages go through the facets (`ModelFacets`) and the root's signals. The model's
// own tests drive it directly.
//
// One class, split by concern: ModelCore.cpp (state, requests), ModelCoreStartup.cpp,
// ModelCoreEditing.cpp, ModelCoreDrafts.cpp, ModelCoreFolder.cpp, ModelCoreRefresh.cpp (clock and
// refresh loop), ModelCoreGitHub.cpp, ModelCoreVercel.cpp, ModelCoreConnect.cpp,
// ModelCoreGitHubConnect.cpp, ModelCoreVercelConnect.cpp (connection flows), ModelCorePublication.cpp
// (snapshot observers, notch alerts, the mascot's mood), ModelCoreSummaries.cpp (status texts),
// ModelCoreFocus.cpp (focus timer), ModelCoreData.cpp (backup, export, import, erase).
class ModelCore : public QObject {
    Q_OBJECT

public:
    // One case per published property.
    using Field = ModelField;

    using Services = ModelServices;

    // Builds the model and starts it: loads or migrates the workspace, reads every setting and
    // record, starts the one-second clock on `scheduler` and makes the first refresh check.
    // Never fails: problems end in defaults or in `storageError`.
    ModelCore(SettingsStore& defaults, Scheduler& scheduler, Services services, QObject* parent = nullptr);
    ~ModelCore() override;

    ModelCore(const ModelCore&) = delete;
    ModelCore& operator=(const ModelCore&) = delete;

    // Texts the model sets as they stand.
    static constexpr const char* kPlaceholderProjectName = "My first project";
    static constexpr const char* kUnreadableWorkspaceFileError =
        "Your saved workspace could not be read. Restore the local backup or quit to recover your data. "
        "The original file has not been overwritten.";
    static constexpr const char* kUnreadableStoredWorkspaceError =
        "Your saved workspace could not be read. It has not been overwritten. Quit the app and restore your "
        "backup before continuing.";
    // A project's refresh that failed in an earlier run: its sentence is not stored, its back-off is.
    static constexpr const char* kEarlierRefreshFailedError = "The last check failed.";
    static constexpr const char* kSaveFailedError =
        "The workspace could not be saved. Quit and restore your backup before continuing.";
    static constexpr const char* kSnippetLimitMessage =
        "Keep up to 200 snippets per project, each up to 100 KB.";
    static constexpr const char* kSnippetSizeMessage =
        "Snippet titles support 100 characters and content supports 100 KB.";
    static constexpr const char* kNoteLimitMessage = "A note can contain up to 1 MB of text.";
    static constexpr const char* kNoteFormattingLimitMessage =
        "This note's formatting is too large to keep. Clear the formatting of part of it.";
    static constexpr const char* kFolderUnavailableMessage =
        "The project folder moved or is unavailable. Choose it again.";
    static constexpr const char* kFolderNameMessage = "Use a folder name without slashes or a leading dot.";
    static constexpr const char* kWorkspaceFullMessage =
        "The workspace has reached its 15 MB limit. Remove notes or snippets to make room.";

    static constexpr double kSaveDelaySeconds = 0.35;
    static constexpr std::size_t kMaxSnippets = 200;
    static constexpr std::size_t kMaxSnippetBodyBytes = 100'000;
    static constexpr std::size_t kMaxSnippetTitleCharacters = 100;
    static constexpr std::size_t kMaxSnippetFormattingBytes = 400'000;
    static constexpr std::size_t kMaxNoteBytes = 1'000'000;
    static constexpr std::size_t kMaxNoteFormattingBytes = 4'000'000;

    // ---- owned objects ----
    SettingsStore& defaults() const { return m_defaults; }
    KeychainStore& keychain() const { return *m_keychain; }
    MediaController* media() const { return m_media.get(); }
    // The further integrations of the selected project: made on first use, then the same object.
    BusinessIntegrations& integrations();
    // The faces of the model that pages read (settings, projects, navigation, clock, focus, notes,
    // data, the providers and their connection flows); made on first use.
    ModelFacets& facets();
    MascotController& mascot() { return *m_mascot; }
    SoundPlayer& sounds() { return m_sounds; }
    Scheduler& scheduler() const { return m_scheduler; }
    // The wall clock and the user's calendar the model works with.
    Date currentTime() const;
    Calendar userCalendar() const;

    // The settings, read once at start and written through on every assignment; the model's own
    // code reads them here too.
    SettingsFacet& settings() { return m_settings; }

    // ---- stored records ----
    const FocusSession& focus() const { return m_focus; }
    void setFocus(const FocusSession& value);
    const FocusLog& focusLog() const { return m_focusLog; }
    void setFocusLog(const FocusLog& value);
    const Workspace& workspace() const { return m_workspace; }

    // ---- workspace mirrors and messages ----
    const std::string& note() const { return m_note; }
    // Copies the note into the selected project with a debounced save; a note over 1 MB is
    // reverted with a message.
    void setNote(const std::string& value);
    const std::optional<std::string>& noteFormatting() const { return m_noteFormatting; }
    void setNoteFormatting(const std::optional<std::string>& value);
    // The scratchpad's text and formatting as one edit: both are taken, or both are refused with
    // a message (a text over 1 MB, a formatting over 4 MB, a workspace file without room), so the
    // stored formatting always belongs to the stored text. Nothing is published for a refusal.
    void setNotePair(const std::string& text, const std::optional<std::string>& formatting);
    const std::string& focusIntent() const { return m_focusIntent; }
    void setFocusIntent(const std::string& value);
    const std::optional<std::string>& dataMessage() const { return m_dataMessage; }
    // `failure` marks a failed export, import or erase: another project's selection clears it.
    // `activated`: the operation made another project the active one.
    void setDataMessage(const std::optional<std::string>& value, bool failure = false,
                        bool activated = false);
    bool dataMessageIsFailure() const { return m_dataMessageIsFailure; }
    bool dataMessageActivatedProject() const { return m_dataMessageActivated; }
    // A message set, the same sentence again included, stays news until a view has told it (the
    // view that shows it may be made after it was set: an import or erase makes another project
    // active, and with it every page anew).
    bool dataMessageIsNews() const { return m_dataMessageIsNews; }
    void setDataMessageTold() { m_dataMessageIsNews = false; }
    const std::optional<std::string>& workspaceError() const { return m_workspaceError; }
    void setWorkspaceError(const std::optional<std::string>& value);
    // While set, nothing is saved or refreshed.
    const std::optional<std::string>& storageError() const { return m_storageError; }
    void setStorageError(const std::optional<std::string>& value);

    // ---- panel and navigation ----
    Section section() const { return m_section; }
    void setSection(Section value);
    std::optional<IntegrationKind> toolTab() const { return m_toolTab; }
    void setToolTab(std::optional<IntegrationKind> value);
    bool isExpanded() const { return m_isExpanded; }
    void setIsExpanded(bool value);
    bool contentReady() const { return m_contentReady; }
    void setContentReady(bool value);
    bool isPinned() const { return m_isPinned; }
    void setIsPinned(bool value);
    double cameraWidth() const { return m_cameraWidth; }
    void setCameraWidth(double value);
    double topHeight() const { return m_topHeight; }
    void setTopHeight(double value);
    double panelWidth() const { return m_panelWidth; }
    void setPanelWidth(double value);
    double contentHeight() const { return m_contentHeight; }
    void setContentHeight(double value);
    Date now() const { return m_now; }
    void setNow(Date value);
    const std::vector<DisplayChoice>& displays() const { return m_displays; }
    void setDisplays(const std::vector<DisplayChoice>& value);
    bool dialogOpen() const { return m_dialogOpen; }
    // Stores, publishes, then emits `dialogChanged` with the value.
    void setDialogOpen(bool value);
    const std::map<std::string, std::string>& connectionDrafts() const { return m_connectionDrafts; }
    const std::optional<ConnectedProvider>& requestedProvider() const { return m_requestedProvider; }
    void setRequestedProvider(const std::optional<ConnectedProvider>& value);

    // ---- guided setup and settings panes ----
    bool showOnboarding() const { return m_showOnboarding; }
    void setShowOnboarding(bool value);
    int onboardingStep() const { return m_onboardingStep; }
    void setOnboardingStep(int value);
    SettingsPane lastSettingsPane() const { return m_lastSettingsPane; }
    void setLastSettingsPane(SettingsPane value) { m_lastSettingsPane = value; }
    std::optional<SettingsPane> settingsPaneRequest() const { return m_settingsPaneRequest; }
    void setSettingsPaneRequest(std::optional<SettingsPane> value);
    const std::optional<SettingsConnection>& lastIntegration() const { return m_lastIntegration; }
    void setLastIntegration(const std::optional<SettingsConnection>& value) { m_lastIntegration = value; }
    // The notes page shown next gives the scratchpad's editor the keyboard; nothing redraws for it.
    bool scratchpadRequest() const { return m_scratchpadRequest; }
    void setScratchpadRequest(bool value) { m_scratchpadRequest = value; }

    // ---- sections, tabs and navigation (ModelCoreNavigation.cpp) ----
    // The providers of the selected project a category section's page lists: GitHub or Vercel
    // when linked, then each connected integration of the category without a tab of its own.
    // None for the other sections.
    std::vector<ConnectedProvider> providers(Section categorySection) const;
    // The integration is connected for the selected project.
    bool isIntegrationConnected(IntegrationKind kind) const;
    // The kind is connected and the user gave it a tab of its own.
    bool hasOwnTab(IntegrationKind kind) const;
    // The tabs the selected project can show, in the user's order (hidden ones included).
    std::vector<Tab> availableTabs() const;
    std::vector<Section> availableSections() const;
    // `availableTabs()` without the hidden ones: what the tab bar and sidebar draw.
    std::vector<Tab> visibleTabs() const;
    // Reorders among all tabs and stores the whole order; nothing when the move changes nothing.
    void moveTab(const Tab& tab, const Tab& destination);
    void moveTabToEnd(const Tab& tab);
    // Shows or hides a tab; Overview and Settings always stay.
    void toggleTab(const Tab& tab, bool visible);
    void toggleSection(Section section, bool visible);
    void setOwnTab(IntegrationKind kind, bool on);
    // The tab whose page shows: the tool tab while one is selected, else the section's.
    Tab selectedTab() const;
    // Shows a tab's page (a click or Ctrl+digit in the tab bar or sidebar).
    void select(const Tab& tab);
    // Shows a section, un-hiding it, and opens the panel. Insights opens the integrations pane of
    // the settings instead.
    void navigate(Section section);
    // Shows the page of one provider (its own tab, or its category's page with the provider
    // requested) and opens the panel; nothing when no section lists it.
    void navigate(const ConnectedProvider& provider);
    // Labels, as English keys the views look up.
    std::string title(Section section) const;
    std::string title(const Tab& tab) const;
    std::string icon(Section section) const;
    // The provider whose brand mark replaces the tab's symbol, or nothing.
    std::optional<ConnectedProvider> brandIcon(const Tab& tab) const;
    // The selected project's Vercel projects, by name or identifier, joined with ", ".
    std::optional<std::string> vercelLabel() const;
    // Opens the deployment's dashboard page, else its own address, when one passes the link checks.
    void openDeployment(const Deployment& deployment) const;
    // Which schemes `openURL` hands on: https alone (links from provider data), or http as well
    // (links the user clicked in the embedded site).
    enum class LinkSchemes { https, web };
    // Opens a link with a host and no user or password in the user's browser through the
    // desktop's URL handler, never a shell; anything else is refused and logged without the link.
    void openURL(const std::string& link, LinkSchemes schemes = LinkSchemes::https) const;

    // ---- refresh, requests and clock (ModelCoreRefresh.cpp) ----
    // True exactly while a suspension reason is held.
    bool refreshSuspended() const { return m_refreshSuspended; }
    // Holds or releases one suspension reason ("system", "display", "session").
    void setRefreshSuspended(bool suspended, const std::string& reason);
    bool changingProject() const { return m_changingProject; }

    // Sets GitHub's `hasKey` from the keyring for the selected project: false at once, then what
    // the keyring worker reads (a failed read shows as GitHub's error).
    void loadCredentialStatus();

    // ---- project activation and editing (ModelCoreGitHub.cpp, ModelCoreEditing.cpp) ----
    // Applies `change` to the selected project and saves, unless the storage error is set or the
    // change would make the stored workspace larger than its file may be (then `workspaceError`
    // says so and nothing changes). False when the change was not applied.
    bool updateProject(bool debounced, const std::function<void(WorkspaceProject&)>& change);
    // Applies `change` as `updateProject` does and writes the workspace at once; `stored` runs on
    // the GUI thread with whether the file was written (false at once when the change was refused).
    void updateProjectAndSave(const std::function<void(WorkspaceProject&)>& change,
                              std::function<void(bool stored)> stored);
    // Puts the kind's connection of the selected project back as `before` holds it, without a save
    // (after a connection that could not be stored). Does nothing when another project is selected.
    void restoreProjectConnection(const WorkspaceProject& before, IntegrationKind kind);
    // The one path to storage: now, or 0.35 s after the last call. The file is written on the
    // storage worker; a failure comes back as the storage error.
    void saveWorkspace(bool debounced);
    // Whether a debounced save is waiting.
    bool hasPendingSave() const { return m_pendingSave.has_value(); }
    void selectProject(const Uuid& id);
    bool addProject(const std::string& name);
    bool addUntitledProject();
    bool renameProject(const std::string& name);
    // Removes the selected project: its keys first, on the keyring worker; once every one is gone
    // the smaller workspace is stored, and the project goes once it is. A key that cannot be
    // removed keeps the project, with the keyring's sentence in `workspaceError`.
    void removeProject();
    // Whether a removal is under way: its keys being removed, or the workspace without the project
    // being stored. Published as `removingProject`.
    bool removingProject() const { return m_removingProject || m_removingKeysOf.has_value(); }
    std::optional<Uuid> addSnippet(const std::string& body);
    void updateSnippet(const CodeSnippet& snippet);
    void removeSnippet(const Uuid& id);
    void completeOnboarding();

    // ---- snapshot publication (ModelCorePublication.cpp) ----
    // Shows `text` on the notch with the tone for six seconds; a newer alert replaces it at once
    // and gets its own six seconds. An empty text is ignored.
    void flash(const std::string& text, Tone tone);
    // The mascot's mood while nothing is announced: sad while something failed, anxious while
    // something is under way, happy when connected, else neutral.
    MascotMood standingMood() const;
    // The selected project has GitHub, Vercel or a further integration connected.
    bool isConnected() const;

    // ---- focus timer (ModelCoreFocus.cpp) ----
    // Starts a ready session, resumes a paused one, starts a completed one over at full length,
    // and pauses a running one; a running session whose time is up completes instead (sound,
    // alert, log entry at its deadline). Saves the session last.
    void toggleFocus();
    // A ready session of the minutes (1…180), or of the current length; saved.
    void resetFocus(std::optional<std::int64_t> minutes = std::nullopt);
    // Stores the session under "focus", then emits `focusChanged` with it, also when storing failed.
    void saveFocus();

    // ---- status summaries (ModelCoreSummaries.cpp), recomputed on every read ----
    // "Done", "Check", "Stale", "Deploy", "CI 2", "Idle" or "Ready", in the chosen language.
    std::string statusLabel() const;
    // The collapsed bar's text: the focus countdown while a session runs or pauses, else what the
    // compact style shows.
    std::string compactLabel() const;
    // A present snapshot was fetched more than ten minutes before `now`.
    bool dataIsStale() const;
    bool needsAttention() const;
    std::string attentionText() const;
    // Opens the page where the attention lies: deployments or GitHub.
    void openAttention();

    // ---- connection drafts (ModelCoreDrafts.cpp) ----
    // A field of the selected project's connection forms.
    std::string draft(const std::string& key) const;
    // Stores the text; the empty text removes the draft.
    void setDraft(const std::string& key, const std::string& text);
    // The same for a field with a saved value: reads `saved` when there is no draft, and writing
    // `saved` removes the draft.
    std::string draft(const std::string& key, const std::string& saved) const;
    void setDraft(const std::string& key, const std::string& text, const std::string& saved);
    // Removes the selected project's drafts whose field key starts with `prefix` and ".".
    void clearDrafts(const std::string& prefix);
    // A value the form offers rather than one the user typed (a repository found in the project's
    // folder): stored as the draft, so the form shows and uses it, but it holds the panel open only
    // once the user changes it. `saved` as for `setDraft`.
    void prefillDraft(const std::string& key, const std::string& text, const std::string& saved);
    // The field key ("github.token") of the first draft of the selected project that holds the
    // panel open, or none: every draft with text, except an unchanged prefill.
    std::optional<std::string> heldDraft() const;
    // The field keys of every draft of the selected project that holds the panel open, in key order.
    std::vector<std::string> heldDrafts() const;
    bool holdsConnectionDraft() const { return heldDraft().has_value(); }

    // ---- project folder (ModelCoreFolder.cpp) ----
    void chooseFolder(std::function<void(std::string)> completion = nullptr);
    void createFolder(const std::string& suggestedName,
                      std::function<void(std::string)> completion = nullptr);
    // Links the folder to the selected project and detects from it.
    void adopt(const std::filesystem::path& folder, const std::function<void(std::string)>& completion);
    void detectFromFolder();
    void removeFolder();
    std::optional<std::string> folderName() const;
    // What the selected project's folder names for GitHub and Vercel. A detection belongs to the
    // project it was read for: while another project is selected (from the moment a switch,
    // removal, import or new project selects it until its own folder is read) there is none, so
    // nothing that looks meanwhile offers one project's repository to another.
    const std::optional<std::string>& detectedRepository() const;
    const std::optional<std::string>& detectedVercelProjectID() const;
    const std::optional<std::string>& detectedVercelTeamID() const;

    // ---- GitHub and Vercel connection flows (ModelCoreConnect.cpp, ModelCoreGitHubConnect.cpp,
    // ModelCoreVercelConnect.cpp) ----
    // The form rule of a pasted GitHub or Vercel token: nothing, or why it cannot be used. An
    // empty token is no problem (public access).
    std::optional<std::string> tokenProblem(const std::string& token) const;
    // Lists the repositories the token can read into the GitHub flow's repositories.
    void loadRepositories(const std::string& token);
    std::optional<std::string> newRepositoryNameProblem(const std::string& name) const;
    // The name proposed for a new repository: from the folder's name, else the project's.
    std::string suggestedRepositoryName() const;
    // Creates an empty repository in the token's account; `completion` gets its full name.
    void createRepository(const std::string& name, bool isPrivate, const std::string& token,
                          std::function<void(const std::string&)> completion = nullptr);
    // Verifies the repository and token in five steps (the GitHub flow's checklist) and, when
    // every read passed, stores the token, the repository, a first schedule and the snapshot read.
    void connectGitHub(const std::string& repository, const std::string& token);
    // Removes the selected project's token, repository, schedule and cached answers. The token is
    // removed on the keyring worker; the connection goes once it is (also when another project
    // was selected meanwhile), and stays, with the keyring's sentence as GitHub's error, when the
    // keyring kept it. `done` is told the outcome. A second call while one runs changes nothing.
    void disconnectGitHub(DisconnectionDone done = nullptr);
    // Lists the Vercel projects the key can read into the Vercel flow's choices.
    void loadVercelProjects(const std::string& token);
    // Verifies the key against one to ten projects in turn (the Vercel flow's checklist) and, when
    // every one answered, stores the key, the projects, a first schedule and the deployments read.
    void connectVercel(const std::vector<VercelConfiguration>& projects, const std::string& token);
    // As `disconnectGitHub`, for Vercel.
    void disconnectVercel(DisconnectionDone done = nullptr);

    // ---- the providers ----
    // The provider's one object (`ProviderView` is its read face): GitHub's and Vercel's here,
    // the further integrations' in `integrations()`.
    ProviderChannelState& channel(const ConnectedProvider& provider);

    // ---- GitHub and Vercel connection flows ----
    // Each provider's flow state (checklist, lists, detection, masked key) with its own `changed`;
    // the operations above write it. `GitHubConnection` and `VercelConnection` are their read faces.
    GitHubConnectFlow& githubFlow() { return m_githubFlow; }
    VercelConnectFlow& vercelFlow() { return m_vercelFlow; }
    // The masked form of the GitHub or Vercel key stored for the selected project, for the
    // connection cards. The key is read once on the keyring worker (never while a page paints)
    // and again only after a project switch, a connection or a disconnection; until that read
    // answers, and for a missing key or a failed read, nothing. The provider's flow announces
    // its `mask` part when a read ends.
    std::optional<std::string> connectionMask(KeychainStore::Provider provider);
    const std::optional<std::string>& folderMessage() const { return m_folderMessage; }
    void setFolderMessage(const std::optional<std::string>& value);

    // ---- notifications, mascot, demo data ----
    const std::string& notificationPermissionText() const { return m_notificationPermissionText; }
    void setNotificationPermissionText(const std::string& value);
    bool notificationsBlocked() const { return m_notificationsBlocked; }
    // From `requestNotifications` until the notification service has answered it.
    bool notificationRequestRunning() const { return m_notificationRequestRunning; }
    void setNotificationRequestRunning(bool value);
    void setNotificationsBlocked(bool value);
    // Whether the desktop has a tray for the status icon; without one the collapsed bar is the
    // only way back into the panel and stays whatever the overlay setting says.
    bool trayAvailable() const { return m_trayAvailable; }
    void setTrayAvailable(bool value);
    const std::optional<NotchAlert>& alert() const { return m_alert; }
    void setAlert(const std::optional<NotchAlert>& value);
    bool demoData() const { return m_demoData; }
    void setDemoData(bool value);

    // ---- software updates: assigned once at start-up, with hooks only when the build can update ----
    const std::optional<UpdaterHooks>& updater() const { return m_updater; }
    void setUpdater(const std::optional<UpdaterHooks>& value);

    // Whether the settings file could not be written the last time it was tried: the settings
    // then hold in memory until the application quits. Published as `settingsWriteFailed`.
    bool settingsWriteFailed() const;
    static constexpr const char* kSettingsWriteFailedMessage =
        "The settings could not be saved. Your changes apply until Quillbrook quits.";

    // The locale identifier for dates and numbers: the first preferred language (or "en") while
    // the language is "system", else the language itself.
    std::string locale() const;

    // ---- requests to the shell and the services, heard through the signals below ----
    // Asks whoever shows the panel to open or close it: emits `expansionRequested`.
    void requestExpansion(bool expanded);
    // Asks the notification service to ask the desktop for permission: emits
    // `notificationsRequested`.
    void requestNotifications();
    // Whether anything (the notification service) listens to `notificationsRequested`.
    bool canRequestNotifications() const;
    // Where the listeners are asked instead, when the signal is handed on (the root's own signal).
    void setNotificationListeners(std::function<bool()> listening) {
        m_notificationListeners = std::move(listening);
    }
    // Seconds between opening the panel and the refresh check that follows.
    double openingRefreshDelay() const { return m_openingRefreshDelay; }
    void setOpeningRefreshDelay(double seconds) { m_openingRefreshDelay = seconds; }

Q_SIGNALS:
    // Emitted on every assignment of a published property, also when the value did not change.
    void published(quillbrook::ModelField field);
    // What the shell and the services follow; `AppModel` passes each on under the same name, and
    // its header says when each is emitted.
    void expansionRequested(bool expanded);
    void displayChanged();
    void appearanceChanged();
    void dialogChanged(bool open);
    void overlayChanged();
    void languageChanged();
    void notificationsRequested();
    void notificationPreferencesChanged();
    void focusChanged(const quillbrook::FocusSession& session);
    void eventsReceived(const std::vector<quillbrook::AttentionEvent>& events, const std::string& scope);
    void localDataReset();

private:
    // Used by the model's own files only.
    // One second of the clock: the focus timer, the displayed time, and at most every ten
    // seconds a refresh check.
    void tick();
    // The full key of a field of the selected project.
    std::string draftKey(const std::string& key) const;
    void setWorkspace(const Workspace& value);
    void setConnectionDrafts(const std::map<std::string, std::string>& value);
    // A finished GitHub check names the repository and token it was given: once the user changes
    // either field it no longer describes the form, and is dropped.
    void dropStaleGitHubChecks(const std::string& key, const std::string& before, const std::string& after);
    // A token draft emptied: the failure of the list loaded with it no longer applies.
    void dropStaleListError(const std::string& key, const std::string& after);
    const std::set<std::string>& refreshSuspensions() const { return m_refreshSuspensions; }
    Date lastRefreshCheck() const { return m_lastRefreshCheck; }
    // Refreshes what is due for the selected project.
    void refreshIfNeeded();
    // Stops requests in flight: every one, or only those the refresh loop started.
    void cancelRequests(bool automaticOnly);
    // Makes the newly selected project current: resets per-project state, reloads the mirrors,
    // detects from its folder, saves at once, asks for a refresh check and leaves a page the
    // project lacks for the overview.
    void activateProject();
    // The selected project's summary from the snapshots, errors, focus session and `now`.
    StatusSummary statusSummary() const;

    // Marks a file panel as open and returns what its answer goes through: the flag is cleared,
    // then `chosen` runs, unless the model is gone by then.
    std::function<void(std::optional<std::filesystem::path>)>
    dialogAnswer(std::function<void(std::optional<std::filesystem::path>)> chosen);
    // The integrations run their reads on the model's executors.
    friend class BusinessIntegrations;

    // Settings (ModelCoreSettings.cpp): what an assignment does besides storing and announcing,
    // named by the rows of the settings table.
    friend class SettingsFacet;
    void languageDidChange();
    void appearanceDidChange();
    void panelSizeDidChange();
    void soundsDidChange();
    void overlayDidChange();
    void displayDidChange();
    void automaticRefreshDidChange();
    void notificationPreferencesDidChange();
    void hiddenSectionsDidChange();
    void toolTabsDidChange();
    // Lookups without an explicit language follow `language` (installed at start, kept current).
    struct LanguageShare;
    void installLanguage();
    std::shared_ptr<LanguageShare> m_languageShare;
    // After a project switch: back to the overview when the new project lacks the tab shown.
    void keepSelectedTabAvailable();

    // Start-up (ModelCoreStartup.cpp), in the order it runs.
    void loadWorkspace();
    void readSettings();
    void readFocusRecords();
    void finishExpiredFocusSession();
    void applyThemeStatics();
    void decideOnboarding();
    void loadSchedules();
    // Projects whose stored schedule counts failures show a failure until a request succeeds.
    void recallStoredFailures(ProviderChannelState& channel,
                              const std::function<bool(const WorkspaceProject&)>& uses);
    void wireSounds();
    void startClock();

    // Stores a published value and announces it.
    template <typename T, typename V> void assign(T& member, V&& value, Field field) {
        member = std::forward<V>(value);
        publish(field);
    }
    void publish(Field field) {
        if (field == Field::workspace)
            ++m_workspaceChanges;
        Q_EMIT published(field);
    }
    // Writes a workspace: to its store on the storage worker, or to "workspace.v1" at once without
    // one. `saved` runs on the GUI thread after a successful write; a failed write sets the
    // storage error, skips every write queued after it, then runs `failed`.
    void writeWorkspace(const Workspace& workspace, std::function<void()> saved = nullptr,
                        std::function<void()> failed = nullptr);
    // The fields an edit of the selected project touches, when the caller knows them: the edit is
    // then measured against the file's limit on those fields alone, so what it costs follows the
    // edit, not the project. The edit must touch nothing else. Written {note, noteFormatting,
    // focusIntent, snippet}.
    struct EditedFields {
        bool note = false;
        bool noteFormatting = false;
        bool focusIntent = false;
        // The one snippet the edit replaces in place.
        std::optional<Uuid> snippet;
    };
    // `updateProject` for an edit of known fields.
    bool updateFields(bool debounced, const EditedFields& fields,
                      const std::function<void(WorkspaceProject&)>& change);
    // Applies a change to the selected project unless it is refused (see `updateProject`).
    bool applyProjectChange(const std::function<void(WorkspaceProject&)>& change,
                            const std::optional<EditedFields>& fields = std::nullopt);
    // What a workspace holding only the selected project takes in the stored form; measured again
    // only after the workspace changed otherwise than by `applyProjectChange`.
    std::size_t selectedProjectBytes();
    // Project activation, the one step every change of the selected project ends in (a switch, a
    // new project, a removal, an import, a restore, an erase): nothing shown for the previous
    // project outlives it. `save` false when the caller has just saved the workspace itself.
    void activate(bool save);
    // Drops a pending provider request: a request names a page of the project it was made in.
    // Called when another project is selected, before the workspace is published, so a page
    // built for the new project never sees the previous one's request.
    void forgetProviderRequest();
    // Clears the workspace error when it is the refusal of a note or snippet edit.
    void endNoteRefusal();
    // Measures what the projects other than the selected one take in the stored form.
    void measureWorkspace();
    // Stores a record as JSON; an encoding failure keeps the previous record, unreported.
    void writeJsonRecord(const std::string& key, const std::function<std::string()>& encode);
    // The workspace that stands in when none could be read: one project, "My first project".
    static Workspace placeholderWorkspace();
    // A new workspace's one project, named "My first project" in the user's language: the name
    // is the user's text once it is stored, so it is translated only when it is made.
    Workspace firstWorkspace() const;
    // The workspace's one project when it is as the first launch or an erase made it, untouched
    // since: what an import that does not fit beside it may replace.
    std::optional<Uuid> untouchedFirstProject() const;
    // Set while the workspace in memory was made at start-up, before the language was known.
    bool m_namesFirstProject = false;

    const WorkspaceProject& selectedProject() const { return m_workspace.selected(); }

    // Connection flows (ModelCoreConnect.cpp): what a verified connection stores, in order.
    struct ConnectionCommit;
    struct GitHubConnectAttempt;
    struct VercelConnectAttempt;
    // Saves the workspace now; `saved` or `failed` runs when the write has answered. False, with
    // neither called, while nothing may be saved.
    bool saveWorkspaceAtOnce(std::function<void()> saved = nullptr, std::function<void()> failed = nullptr);
    void commitConnection(std::shared_ptr<ConnectionCommit> commit);
    // One key to remove: the provider's item of `account`, or with none, of every account.
    struct KeyRemoval {
        KeychainStore::Provider provider;
        std::optional<std::string> account;
    };
    // Removes keys on the keyring worker, as one job in the order given, so an action waits on the
    // keyring once: the first removal that fails ends the job (a keyring that did not answer one
    // call is not asked again in the same action). `done` runs on the GUI thread with the failure,
    // or none when every key went (a missing one counts as gone).
    void removeKeys(std::vector<KeyRemoval> removals,
                    std::function<void(const std::optional<KeychainStore::Failure>& failure)> done);
    // What a key's save found and did: what the item held before, and the failure that stopped it;
    // `saving` says whether the save itself was asked (a keyring that did not answer it may still
    // store the key, so what it holds is read again once it answers).
    struct KeySave {
        std::optional<std::string> previous;
        std::optional<KeychainStore::Failure> failure;
        bool saving = false;
        // A save whose job failed otherwise: taken as one the keyring did not answer.
        static KeySave failed() {
            return {std::nullopt, KeychainStore::Failure(SecretStatus::kServiceFailure), false};
        }
    };
    // Off the GUI thread: reads the item (unlocking, as the save itself may), then saves `key` in
    // it. A keyring failure is returned, never thrown.
    static KeySave saveRemembering(KeychainStore& keychain, KeychainStore::Provider provider,
                                   const std::string& account, const std::string& key);
    // Removes the key of a disconnection of `provider` from `account`, one rule for every
    // provider: `removed` is told the failure, or none once the key is gone. A keyring that did
    // not answer may still remove the key: it is read again once the keyring answers, and
    // `removed` is told a second time, with none, when the key went after all, else `kept` runs
    // (the failure shown may go).
    void removeConnectionKey(KeychainStore::Provider provider, const std::string& account,
                             std::function<void(const std::optional<KeychainStore::Failure>&)> removed,
                             std::function<void()> kept);
    // After a keyring call that went unanswered: `read` runs on the keyring worker once the
    // keyring answers again (tried every `KeyringOutcome::kRecheckSeconds` until then; a refused
    // read ends the tries), and what it returns runs on the GUI thread. Dropped with the model.
    void recheckKeyring(std::function<std::function<void()>(KeychainStore&)> read);
    // What `removeAccountKeys` did: the keys it read, those it removed, and the failure that
    // stopped it (`removing` says whether every key had been read by then).
    struct AccountKeysRemoval {
        std::map<KeychainStore::Provider, std::string> read;
        std::map<KeychainStore::Provider, std::string> removed;
        std::optional<KeychainStore::Failure> failure;
        bool removing = false;
    };
    // Off the GUI thread: removes every key of `account` as one, or none. The keys are read
    // silently first (one the keyring keeps locked fails before any key goes); when a removal
    // fails while the keyring still answers, the keys removed before it are stored again. A
    // keyring that stopped answering is not asked again: what it did is read once it answers.
    static AccountKeysRemoval removeAccountKeys(KeychainStore& keychain, const std::string& account);
    // A removal whose keyring did not answer, once it does: every key of the project gone, the
    // removal is stored; else the keys that went are put back, and the project keeps them all.
    void settleRemoval(const Uuid& removedID, const std::string& account, AccountKeysRemoval removal,
                       const std::string& sentence);
    // Puts keys `removeAccountKeys` removed back, on the keyring worker (a removal whose save
    // failed keeps its project, and the project its keys).
    void restoreKeys(std::map<KeychainStore::Provider, std::string> keys, const std::string& account);
    // Applies `change` to the project `id`, selected or not, and saves at once; false when no
    // project has that identifier any more or nothing may be saved. For the outcome of work that
    // ends after the user selected another project.
    bool updateProjectWithID(const Uuid& id, const std::function<void(WorkspaceProject&)>& change);
    // Puts the key of a connection that was not stored back as it was (see ModelCoreConnect.cpp).
    void takeBackKey(const std::shared_ptr<ConnectionCommit>& commit,
                     const std::optional<std::string>& previous);
    // The next `connectionMask` reads the keyring again.
    void forgetConnectionMasks();
    void verifyGitHubAccess(std::shared_ptr<GitHubConnectAttempt> attempt);
    void verifyGitHubSnapshot(std::shared_ptr<GitHubConnectAttempt> attempt);
    void endGitHubVerification();
    // GitHub's or Vercel's disconnection of the selected project: the key removed on the keyring
    // worker, then `forget` with the project, or the keyring's sentence as the channel's error.
    void disconnectPolled(ProviderChannelState& channel, std::function<void(const Uuid&)> forget,
                          DisconnectionDone done);
    // A disconnection once the key is gone: the project's repository, schedule and failure, and,
    // while it is the selected one, everything shown for it.
    void forgetGitHubConnection(const Uuid& projectID);
    void forgetVercelConnection(const Uuid& projectID);
    void verifyVercelProject(std::shared_ptr<VercelConnectAttempt> attempt);
    void endVercelVerification();

    // Focus timer (ModelCoreFocus.cpp). The clock completes a running session whose time is up.
    void advanceFocus(Date at);
    // A session completed while the application runs: the focus cue, the alert "Focus session
    // complete" and the log entry dated `at`.
    void recordFocusCompletion(Date at);
    // Adds the completed session to the log and stores the log under "focus.log.v1".
    void logFocusCompletion(Date at);

    // Snapshot publication (ModelCorePublication.cpp): the observers of both snapshots hand the
    // events to `eventsReceived` and announce the headlines of what changed.
    void wirePublication();
    void githubSnapshotDidChange(const std::optional<GitHubSnapshot>& previous);
    void vercelSnapshotDidChange(const std::optional<VercelSnapshot>& previous);
    void announceHeadlines(const std::vector<Headline>& headlines);
    // The selected project's scope of the notification ledger: its identifier, "." and `provider`.
    std::string attentionScope(const char* provider) const;
    bool anyIntegrationConnected() const;

    // Provider channels (ProviderRefresh.h, ModelCoreRefresh.cpp).
    // Wires GitHub's and Vercel's channels to what the model answers for them; a schedules
    // assignment also stores the schedules.
    void wireChannels();
    // The refresh roads of GitHub and Vercel (ModelCoreGitHub.cpp, ModelCoreVercel.cpp).
    void refreshGitHub(bool automatically);
    void refreshVercel(bool automatically);
    // Stores one provider's schedules under `key`.
    void saveSchedules(const RefreshSchedules& schedules, const std::string& key);
    // The status line of a provider's refresh, in the chosen language.
    std::string refreshStatus(bool vercel) const;
    // The one refresh path: key read on the keyring worker, fetch on the network pool, result
    // folded here.
    template <typename Snapshot>
    void startProviderRefresh(ProviderChannel<Snapshot>& channel, ProviderRefreshRoad<Snapshot> road,
                              bool automatically);
    // Ends the request that owns `channel`: clears its loading flag and records the outcome in the
    // selected project's schedule. With `failure`, its text is shown and logged; a success whose
    // snapshot still counts as a failure passes that failure's "needs the user" as `partialFailure`.
    void endRefresh(ProviderChannelState& channel, std::optional<Date> retryDate,
                    const std::optional<ProviderFailure>& failure,
                    std::optional<bool> partialFailure = std::nullopt);
    // After a key read the keyring did not answer: the channel is read again once it answers,
    // unless another project was chosen or another read began meanwhile.
    void refreshOnceKeyringAnswers(ProviderChannelState& channel);
    // Stops the channel's request, whether or not it was automatic, and clears its loading flag.
    void cancelChannel(ProviderChannelState& channel);
    bool canRefresh(const ProviderChannelState& channel) const;
    RefreshSchedule selectedSchedule(const ProviderChannelState& channel) const;
    // Whether the GitHub cadence is that of an open panel with a key (see ModelCoreRefresh.cpp).
    bool githubPollsFast() const;

    // Injected pieces.
    SettingsStore& m_defaults;
    Scheduler& m_scheduler;
    std::shared_ptr<GitHubClient> m_githubClient;
    std::shared_ptr<VercelClient> m_vercelClient;
    std::shared_ptr<WorkspaceStore> m_workspaceStore;
    std::shared_ptr<KeychainStore> m_keychain;
    std::shared_ptr<MediaController> m_media;
    std::shared_ptr<FolderDialogs> m_folderDialogs;
    ProviderClients m_integrationClients;
    std::unique_ptr<BusinessIntegrations> m_integrations;
    std::shared_ptr<BackgroundExecutor> m_networkPool;
    std::shared_ptr<BackgroundExecutor> m_keyringWorker;
    std::shared_ptr<BackgroundExecutor> m_storageWorker;
    std::function<Date()> m_clock;
    std::function<Calendar()> m_calendar;
    std::function<std::vector<std::string>()> m_preferredLanguages;
    std::function<void(const std::string&)> m_openURL;
    // Owned controllers.
    std::unique_ptr<MascotController> m_mascot;
    SoundPlayer m_sounds;
    // Guards callbacks that may outlive the model (timers, background results).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    // The settings and their table: built before the start-up reads a setting, gone after the
    // facets and everything declared below.
    SettingsFacet m_settings{*this};

    // Stored records.
    FocusSession m_focus{25};
    FocusLog m_focusLog;
    Workspace m_workspace;

    // Mirrors and messages.
    std::string m_note;
    std::optional<std::string> m_noteFormatting;
    std::string m_focusIntent;
    std::optional<std::string> m_dataMessage;
    bool m_dataMessageIsFailure = false;
    bool m_dataMessageIsNews = false;
    bool m_dataMessageActivated = false;
    std::optional<std::string> m_workspaceError;
    std::optional<std::string> m_storageError;

    // Panel and navigation.
    Section m_section = Section::overview;
    std::optional<IntegrationKind> m_toolTab;
    bool m_selectingTool = false;
    bool m_navigatingToProvider = false;
    bool m_isExpanded = false;
    std::optional<std::uint64_t> m_expandRefreshTask;
    double m_openingRefreshDelay = 0;
    bool m_contentReady = true;
    bool m_isPinned = false;
    double m_cameraWidth = 160;
    double m_topHeight = 30;
    double m_panelWidth = 920;
    double m_contentHeight = 370;
    Date m_now;
    std::vector<DisplayChoice> m_displays;
    bool m_dialogOpen = false;
    std::map<std::string, std::string> m_connectionDrafts;
    // The drafts written by `prefillDraft`, with the text offered, until the user writes the field.
    std::map<std::string, std::string> m_prefilledDrafts;
    std::optional<ConnectedProvider> m_requestedProvider;

    // Guided setup and settings panes.
    bool m_showOnboarding = false;
    int m_onboardingStep = 0;
    SettingsPane m_lastSettingsPane = SettingsPane::projects;
    std::optional<SettingsPane> m_settingsPaneRequest;
    std::optional<SettingsConnection> m_lastIntegration;
    bool m_scratchpadRequest = false;

    // Refresh, requests and clock.
    bool m_refreshSuspended = false;
    std::set<std::string> m_refreshSuspensions;
    Date m_lastRefreshCheck;
    std::optional<std::uint64_t> m_clockTimer;
    std::optional<std::uint64_t> m_pendingSave;
    bool m_changingProject = false;
    bool m_removedSamples = false;
    // Set from a failed write on the storage worker: later writes already queued are skipped.
    std::shared_ptr<std::atomic<bool>> m_writeFailed = std::make_shared<std::atomic<bool>>(false);
    // A removal waits for its save; the workspace is not edited or saved meanwhile.
    bool m_removingProject = false;
    // The project whose keys a removal is removing; edits go on meanwhile.
    std::optional<Uuid> m_removingKeysOf;
    // An erase is removing the keys; the rest of it follows once they are gone.
    bool m_erasing = false;
    // Work that arrived while a removal was being saved and runs once its save has answered, in
    // arrival order (an import's result, which must land on the workspace after the removal).
    std::vector<std::function<void()>> m_afterRemoval;
    // Bytes of the stored form apart from the selected project (see `measureWorkspace`).
    std::optional<std::size_t> m_otherProjectsBytes;
    // Counts the publications of the workspace; a measurement taken at an older count is stale.
    std::uint64_t m_workspaceChanges = 0;
    // `selectedProjectBytes` as measured when the workspace had been published `changes` times.
    struct MeasuredProject {
        std::uint64_t changes = 0;
        std::size_t bytes = 0;
    };
    std::optional<MeasuredProject> m_selectedProjectBytes;

    // GitHub and Vercel.
    ProviderChannel<GitHubSnapshot> m_github{KeychainStore::Provider::github, "refresh.github.v1"};
    ProviderChannel<VercelSnapshot> m_vercel{KeychainStore::Provider::vercel, "refresh.vercel.v1"};
    GitHubConnectFlow m_githubFlow;
    VercelConnectFlow m_vercelFlow;
    // The project the flows' folder detection was read for.
    std::optional<Uuid> m_detectedFor;
    std::optional<std::string> m_folderMessage;

    // Notifications, mascot, demo data.
    std::string m_notificationPermissionText = "Permission has not been requested";
    bool m_notificationsBlocked = false;
    bool m_notificationRequestRunning = false;
    bool m_trayAvailable = true;
    std::optional<NotchAlert> m_alert;
    std::optional<std::uint64_t> m_alertTask;
    bool m_demoData = false;

    // ---- workspace data: backup, export, import, erase (ModelCoreData.cpp) ----
public:
    static constexpr const char* kRestoreFailedError =
        "The backup could not be restored. Both files have been preserved.";
    static constexpr const char* kExportFileName = "Quillbrook-workspace.json";
    static constexpr const char* kExportedMessage = "Workspace exported. Tokens are never included.";
    static constexpr const char* kImportedMessage =
        "Projects imported. Reconnect private providers; credentials were not imported.";
    static constexpr const char* kNothingImportedMessage =
        "Nothing was imported: every project in the file is a sample project.";
    static constexpr const char* kErasedMessage = "Local projects, notes, snippets, tokens and backups were "
                                                  "deleted. External services were not changed.";
    // Erase, restore and import wait for a removal to end.
    static constexpr const char* kRemovalUnderWayMessage =
        "A project is still being removed. Try again in a moment.";

    // Whether the store's folder holds "workspace.backup.json"; false without a store.
    bool canRestoreBackup() const;
    // Makes the backup the workspace (the current file is kept as a recovery copy), clears the
    // storage error and activates the selected project; a failure becomes the storage error.
    // Refused, with `kRemovalUnderWayMessage` in `dataMessage`, while a removal is under way.
    void restoreWorkspaceBackup();
    // Flushes a waiting save, then asks for a file and writes the workspace to it as indented
    // JSON with sorted keys, atomically. No key is ever written. The outcome is in `dataMessage`.
    void exportWorkspace();
    // Asks for a workspace file and adds its projects as new ones; a file that does not read,
    // is over 15 MB or would make the workspace too large changes nothing. Outcome in `dataMessage`.
    // Refused while a removal is under way; a file read when a removal starts is added once the
    // removal's save has answered.
    void importWorkspace();
    // Deletes every key of the application (of every account, also those no project names any
    // more), the workspace files, the stored records and the focus log, then starts over with one
    // new project; other settings stay. The keys go first, on the keyring worker; the rest follows
    // once they are gone. A failure stops it where it happened and is reported in `dataMessage`.
    // Refused while a removal is under way; a second erase while one runs changes nothing.
    void eraseLocalData();
    // Whether an erase is removing the keys. Published as `erasing`.
    bool erasing() const { return m_erasing; }
    // Whether the desktop has a notification settings program this application knows; the
    // settings page shows its button only then.
    bool canOpenNotificationSettings() const;
    void openNotificationSettings();

private:
    // The erase once every key is gone: the files, the records and the new workspace.
    void eraseData();
    // An erase whose keyring did not answer, once it does: every key of the projects gone, the
    // erase goes on; none gone, its `failure` goes; some gone, it says so, and what is shown of
    // the connections is read again.
    void recheckErase(const std::string& failure);
    // The erase's step for the further integrations: their running work is cancelled and their
    // data, errors and checks emptied.
    void eraseIntegrations();
    // A removal once the project's keys are gone: the workspace without it is stored; when that
    // fails, the keys go back.
    void storeRemoval(const Uuid& removedID, std::map<KeychainStore::Provider, std::string> keys,
                      const std::string& account);
    // Ends a removal's wait for its save and runs what waited for it.
    void finishRemoval();

    std::shared_ptr<NotificationSettingsLauncher> m_notificationSettings;
    std::function<bool()> m_notificationListeners;
    std::optional<UpdaterHooks> m_updater;
    // Last, so the facets go before anything they read.
    std::unique_ptr<ModelFacets> m_facets;
};

} // namespace quillbrook
