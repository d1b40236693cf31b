#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"

#include "app/design/AccentChoice.h"
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/integrations/BusinessIntegrations.h"
#include "app/platform/BackgroundExecutor.h"
#include "app/platform/LogCategories.h"
#include "app/platform/SettingsStore.h"
#include "core/text/SystemLocale.h"

#include <nlohmann/json.hpp>

#include <QMetaMethod>

#include <algorithm>
#include <cmath>

namespace quillbrook {

namespace model_settings {

// The theme scale of each panel size.
double scaleOf(PanelSize size) {
    switch (size) {
    case PanelSize::compact:
        return 0.92;
    case PanelSize::regular:
        return 1.0;
    case PanelSize::large:
        return 1.08;
    }
    return 1.0;
}

} // namespace model_settings

AppModel::~AppModel() {
    // Pages are gone by now; their read sources go before the state they read.
    m_facets.reset();
    // Callbacks still queued on the scheduler or the thread pool check this flag.
    *m_alive = false;
    if (m_integrations)
        m_integrations->cancel();
    if (m_clockTimer)
        m_scheduler.cancel(*m_clockTimer);
    // Quitting, logging out and SIGTERM reach this: an edit still waiting for its debounced save
    // is written now, unless the storage error stands; then every write has finished.
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
        if (!m_storageError && !m_removingProject)
            writeWorkspace(m_workspace);
    }
    m_storageWorker->drain();
    if (m_expandRefreshTask)
        m_scheduler.cancel(*m_expandRefreshTask);
    if (m_alertTask)
        m_scheduler.cancel(*m_alertTask);
    m_github.disown();
    m_vercel.disown();
    for (auto* task : {&m_listTask, &m_vercelListTask})
        if (*task)
            (*task)->cancel();
}

BusinessIntegrations& AppModel::integrations() {
    if (!m_integrations)
        m_integrations = std::make_unique<BusinessIntegrations>(*this, m_integrationClients);
    return *m_integrations;
}

ModelFacets& AppModel::facets() {
    if (!m_facets)
        m_facets = std::make_unique<ModelFacets>(*this);
    return *m_facets;
}

Date AppModel::currentTime() const {
    return m_clock ? m_clock() : currentDate();
}

Calendar AppModel::userCalendar() const {
    return m_calendar ? m_calendar() : Calendar();
}

Workspace AppModel::placeholderWorkspace() {
    return Workspace(WorkspaceProject(kPlaceholderProjectName, "", "", "", false));
}

void AppModel::applyThemeStatics() {
    Palette::setAccentChoice(Accent::fromRawValue(m_accentColor).value_or(AccentChoice::mint));
    Metrics::set(model_settings::scaleOf(m_panelSize), m_panelSize == PanelSize::compact);
}

// ---- settings ----

double AppModel::effectiveHoverDelay() const {
    // The stored value is kept as given; a wait that is negative, endless or not a number makes
    // no sense for the panel, so it is bounded here.
    constexpr double kLongestHoverDelay = 5.0;
    if (!std::isfinite(m_hoverDelay))
        return kDefaultHoverDelay;
    return std::clamp(m_hoverDelay, 0.0, kLongestHoverDelay);
}

void AppModel::writeJsonRecord(const std::string& key, const std::function<std::string()>& encode) {
    // An encoding failure leaves the previous record stored and is not reported.
    try {
        if (!m_defaults.setJsonText(key, encode()))
            qCWarning(logModel) << "The record" << key.c_str()
                                << "was not stored: it did not encode as JSON.";
    } catch (const std::exception& error) {
        qCWarning(logModel).noquote()
            << "The record" << key.c_str() << "could not be encoded:" << error.what();
    }
}

// ---- stored records ----

void AppModel::setFocus(const FocusSession& value) {
    assign(m_focus, value, Field::focus);
}

void AppModel::setFocusLog(const FocusLog& value) {
    assign(m_focusLog, value, Field::focusLog);
}

void AppModel::setGithubSchedules(const RefreshSchedules& value) {
    m_github.setSchedules(value);
}

void AppModel::setVercelSchedules(const RefreshSchedules& value) {
    m_vercel.setSchedules(value);
}

void AppModel::setWorkspace(const Workspace& value) {
    assign(m_workspace, value, Field::workspace);
}

// ---- messages ----

bool AppModel::settingsWriteFailed() const {
    return m_defaults.writeFailed();
}

void AppModel::setDataMessage(const std::optional<std::string>& value) {
    assign(m_dataMessage, value, Field::dataMessage);
}

void AppModel::setWorkspaceError(const std::optional<std::string>& value) {
    assign(m_workspaceError, value, Field::workspaceError);
}

void AppModel::setStorageError(const std::optional<std::string>& value) {
    assign(m_storageError, value, Field::storageError);
}

// ---- panel and navigation ----

void AppModel::setSection(Section value) {
    // Choosing a page directly leaves any single-integration tab and pending provider request,
    // except while the model itself selects a tool tab or navigates to a provider.
    m_section = value;
    if (!m_selectingTool && m_toolTab) {
        m_toolTab.reset();
        publish(Field::toolTab);
    }
    if (!m_navigatingToProvider && m_requestedProvider) {
        m_requestedProvider.reset();
        publish(Field::requestedProvider);
    }
    publish(Field::section);
}

void AppModel::setToolTab(std::optional<IntegrationKind> value) {
    assign(m_toolTab, value, Field::toolTab);
}

void AppModel::setContentReady(bool value) {
    assign(m_contentReady, value, Field::contentReady);
}

void AppModel::setIsPinned(bool value) {
    assign(m_isPinned, value, Field::isPinned);
}

void AppModel::setCameraWidth(double value) {
    assign(m_cameraWidth, value, Field::cameraWidth);
}

void AppModel::setTopHeight(double value) {
    assign(m_topHeight, value, Field::topHeight);
}

void AppModel::setPanelWidth(double value) {
    assign(m_panelWidth, value, Field::panelWidth);
}

void AppModel::setContentHeight(double value) {
    assign(m_contentHeight, value, Field::contentHeight);
}

void AppModel::setNow(Date value) {
    assign(m_now, value, Field::now);
}

void AppModel::setDisplays(const std::vector<DisplayChoice>& value) {
    assign(m_displays, value, Field::displays);
}

void AppModel::setDialogOpen(bool value) {
    assign(m_dialogOpen, value, Field::dialogOpen);
    Q_EMIT dialogChanged(value);
}

void AppModel::setConnectionDrafts(const std::map<std::string, std::string>& value) {
    assign(m_connectionDrafts, value, Field::connectionDrafts);
}

void AppModel::setRequestedProvider(const std::optional<ConnectedProvider>& value) {
    assign(m_requestedProvider, value, Field::requestedProvider);
}

// ---- guided setup ----

void AppModel::setShowOnboarding(bool value) {
    assign(m_showOnboarding, value, Field::showOnboarding);
}

void AppModel::setOnboardingStep(int value) {
    assign(m_onboardingStep, value, Field::onboardingStep);
}

void AppModel::setSettingsPaneRequest(std::optional<SettingsPane> value) {
    assign(m_settingsPaneRequest, value, Field::settingsPaneRequest);
}

// ---- GitHub and Vercel state ----

void AppModel::setSnapshot(const std::optional<GitHubSnapshot>& value) {
    m_github.setSnapshot(value);
}

void AppModel::setVercelSnapshot(const std::optional<VercelSnapshot>& value) {
    m_vercel.setSnapshot(value);
}

void AppModel::setIsLoading(bool value) {
    m_github.setLoading(value);
}

void AppModel::setVercelLoading(bool value) {
    m_vercel.setLoading(value);
}

void AppModel::setConnectionError(const std::optional<std::string>& value) {
    m_github.setError(value);
}

void AppModel::setVercelError(const std::optional<std::string>& value) {
    m_vercel.setError(value);
}

void AppModel::setHasToken(bool value) {
    assign(m_hasToken, value, Field::hasToken);
}

void AppModel::setGithubChecks(const ConnectionChecks& value) {
    assign(m_githubChecks, value, Field::githubChecks);
}

void AppModel::setVercelChecks(const ConnectionChecks& value) {
    assign(m_vercelChecks, value, Field::vercelChecks);
}

void AppModel::setGithubVerifying(bool value) {
    assign(m_githubVerifying, value, Field::githubVerifying);
}

void AppModel::setVercelVerifying(bool value) {
    assign(m_vercelVerifying, value, Field::vercelVerifying);
}

void AppModel::setGithubRepositories(const std::vector<RepositoryInfo>& value) {
    assign(m_githubRepositories, value, Field::githubRepositories);
}

void AppModel::setGithubListLoading(bool value) {
    assign(m_githubListLoading, value, Field::githubListLoading);
}

void AppModel::setGithubListError(const std::optional<std::string>& value) {
    assign(m_githubListError, value, Field::githubListError);
}

void AppModel::setGithubCreating(bool value) {
    assign(m_githubCreating, value, Field::githubCreating);
}

void AppModel::setGithubCreated(const std::optional<std::string>& value) {
    assign(m_githubCreated, value, Field::githubCreated);
}

void AppModel::setVercelChoices(const std::vector<VercelProjectChoice>& value) {
    assign(m_vercelChoices, value, Field::vercelChoices);
}

void AppModel::setVercelListLoading(bool value) {
    assign(m_vercelListLoading, value, Field::vercelListLoading);
}

void AppModel::setVercelListError(const std::optional<std::string>& value) {
    assign(m_vercelListError, value, Field::vercelListError);
}

void AppModel::setDetectedRepository(const std::optional<std::string>& value) {
    assign(m_detectedRepository, value, Field::detectedRepository);
}

void AppModel::setDetectedVercelProjectID(const std::optional<std::string>& value) {
    assign(m_detectedVercelProjectID, value, Field::detectedVercelProjectID);
}

void AppModel::setFolderMessage(const std::optional<std::string>& value) {
    assign(m_folderMessage, value, Field::folderMessage);
}

// ---- notifications, mascot, demo data ----

void AppModel::setNotificationPermissionText(const std::string& value) {
    assign(m_notificationPermissionText, value, Field::notificationPermissionText);
}

void AppModel::setNotificationsBlocked(bool value) {
    assign(m_notificationsBlocked, value, Field::notificationsBlocked);
}

void AppModel::requestNotifications() {
    Q_EMIT notificationsRequested();
}

bool AppModel::canRequestNotifications() const {
    return isSignalConnected(QMetaMethod::fromSignal(&AppModel::notificationsRequested));
}

void AppModel::setAlert(const std::optional<NotchAlert>& value) {
    assign(m_alert, value, Field::alert);
}

void AppModel::setDemoData(bool value) {
    assign(m_demoData, value, Field::demoData);
}

void AppModel::setUpdater(const std::optional<UpdaterHooks>& value) {
    assign(m_updater, value, Field::updater);
}

std::string AppModel::locale() const {
    if (m_language != "system")
        return m_language;
    const auto languages =
        m_preferredLanguages ? m_preferredLanguages() : preferredLanguages(processEnvironment());
    return languages.empty() ? std::string("en") : languages.front();
}

} // namespace quillbrook
