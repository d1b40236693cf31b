#include "app/model/AppModel.h"

#include "app/design/AccentChoice.h"
#include "app/design/Metrics.h"
#include "app/design/Palette.h"
#include "app/platform/SettingsStore.h"
#include "core/text/SystemLocale.h"

#include <nlohmann/json.hpp>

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

std::vector<std::string> ascending(const std::set<std::string>& values) {
    return {values.begin(), values.end()};
}

} // namespace model_settings

AppModel::~AppModel() {
    // Callbacks still queued on the scheduler or the thread pool check this flag.
    *m_alive = false;
    if (m_clockTimer)
        m_scheduler.cancel(*m_clockTimer);
    if (m_pendingSave)
        m_scheduler.cancel(*m_pendingSave);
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

Date AppModel::currentTime() const {
    return m_clock ? m_clock() : currentDate();
}

Calendar AppModel::userCalendar() const {
    return m_calendar ? m_calendar() : Calendar();
}

Workspace AppModel::placeholderWorkspace() {
    return Workspace(WorkspaceProject(kPlaceholderProjectName, "", "", "", false));
}

void AppModel::applyThemeStatics() const {
    Palette::setAccentChoice(Accent::fromRawValue(m_accentColor).value_or(AccentChoice::mint));
    Metrics::set(model_settings::scaleOf(m_panelSize), m_panelSize == PanelSize::compact);
}

// ---- settings ----

void AppModel::setLanguage(const std::string& value) {
    m_language = value;
    m_defaults.setString("language", value);
    callHook(languageChanged);
    publish(Field::language);
}

void AppModel::setAppearance(const std::string& value) {
    m_appearance = value;
    m_defaults.setString("appearance", value);
    callHook(appearanceChanged);
    publish(Field::appearance);
}

void AppModel::setAccentColor(const std::string& value) {
    m_accentColor = value;
    m_defaults.setString("accentColor", value);
    applyThemeStatics();
    publish(Field::accentColor);
}

void AppModel::setPanelSize(PanelSize value) {
    m_panelSize = value;
    m_defaults.setString("panelSize", std::string(rawValue(value)));
    applyThemeStatics();
    callHook(displayChanged);
    publish(Field::panelSize);
}

void AppModel::setNavigationStyle(NavigationStyle value) {
    m_navigationStyle = value;
    m_defaults.setString("navigationStyle", std::string(rawValue(value)));
    publish(Field::navigationStyle);
}

void AppModel::setCompactStyle(CompactStyle value) {
    m_compactStyle = value;
    m_defaults.setString("compactStyle", std::string(rawValue(value)));
    publish(Field::compactStyle);
}

void AppModel::setSectionOrder(const std::vector<std::string>& value) {
    m_sectionOrder = value;
    m_defaults.setStringList("sectionOrder", value);
    publish(Field::sectionOrder);
}

void AppModel::setHiddenSections(const std::set<std::string>& value) {
    m_hiddenSections = value;
    m_defaults.setStringList("hiddenSections", model_settings::ascending(value));
    publish(Field::hiddenSections);
}

void AppModel::setToolTabs(const std::set<std::string>& value) {
    m_toolTabs = value;
    m_defaults.setStringList("toolTabs", model_settings::ascending(value));
    publish(Field::toolTabs);
}

void AppModel::setShowDeployCard(bool value) {
    m_showDeployCard = value;
    m_defaults.setBool("showDeployCard", value);
    publish(Field::showDeployCard);
}

void AppModel::setShowFocusCard(bool value) {
    m_showFocusCard = value;
    m_defaults.setBool("showFocusCard", value);
    publish(Field::showFocusCard);
}

void AppModel::setShowNotesCard(bool value) {
    m_showNotesCard = value;
    m_defaults.setBool("showNotesCard", value);
    publish(Field::showNotesCard);
}

void AppModel::setOpenOnHover(bool value) {
    m_openOnHover = value;
    m_defaults.setBool("openOnHover", value);
    publish(Field::openOnHover);
}

void AppModel::setHoverDelay(double value) {
    m_hoverDelay = value;
    m_defaults.setDouble("hoverDelay", value);
    publish(Field::hoverDelay);
}

double AppModel::effectiveHoverDelay() const {
    // The stored value is kept as given; a wait that is negative, endless or not a number makes
    // no sense for the panel, so it is bounded here.
    constexpr double kLongestHoverDelay = 5.0;
    if (!std::isfinite(m_hoverDelay))
        return kDefaultHoverDelay;
    return std::clamp(m_hoverDelay, 0.0, kLongestHoverDelay);
}

void AppModel::setMascotEnabled(bool value) {
    m_mascotEnabled = value;
    m_defaults.setBool("mascotEnabled", value);
    publish(Field::mascotEnabled);
}

void AppModel::setShowTabLabels(bool value) {
    m_showTabLabels = value;
    m_defaults.setBool("showTabLabels", value);
    publish(Field::showTabLabels);
}

void AppModel::setSoundEnabled(bool value) {
    m_soundEnabled = value;
    m_defaults.setBool("soundEnabled", value);
    m_sounds.enabled = value;
    publish(Field::soundEnabled);
}

void AppModel::setSoundVolume(double value) {
    m_soundVolume = value;
    m_defaults.setDouble("soundVolume", value);
    // The player clamps to 0…1 and plays a value that is not finite at the default.
    m_sounds.volume = value;
    publish(Field::soundVolume);
}

void AppModel::setOverlayEnabled(bool value) {
    m_overlayEnabled = value;
    m_defaults.setBool("overlayEnabled", value);
    callHook(overlayChanged);
    publish(Field::overlayEnabled);
}

void AppModel::setPreferredDisplay(const std::string& value) {
    m_preferredDisplay = value;
    m_defaults.setString("preferredDisplay", value);
    callHook(displayChanged);
    publish(Field::preferredDisplay);
}

void AppModel::setAutomaticRefresh(bool value) {
    m_automaticRefresh = value;
    m_defaults.setBool("automaticRefresh", value);
    publish(Field::automaticRefresh);
    if (value)
        refreshIfNeeded();
    else
        cancelRequests(true);
}

void AppModel::setNotificationPreferences(const NotificationPreferences& value) {
    m_notificationPreferences = value;
    writeJsonRecord("notifications.preferences.v1", [&] { return value.toJson().dump(); });
    publish(Field::notificationPreferences);
    callHook(notificationPreferencesChanged);
}

void AppModel::writeJsonRecord(const std::string& key, const std::function<std::string()>& encode) {
    // An encoding failure leaves the previous record stored and is not reported.
    try {
        m_defaults.setJsonText(key, encode());
    } catch (const std::exception&) {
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
    callHook(dialogChanged, value);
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

void AppModel::setAlert(const std::optional<NotchAlert>& value) {
    assign(m_alert, value, Field::alert);
}

void AppModel::setDemoData(bool value) {
    assign(m_demoData, value, Field::demoData);
}

std::string AppModel::locale() const {
    if (m_language != "system")
        return m_language;
    const auto languages =
        m_preferredLanguages ? m_preferredLanguages() : preferredLanguages(processEnvironment());
    return languages.empty() ? std::string("en") : languages.front();
}

} // namespace quillbrook
