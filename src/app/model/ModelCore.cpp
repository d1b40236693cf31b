/*
 * Keeps the state that facets and pages read, and tells them when it changes. Apart from
 * `setSection`, the setters here hand their value and its Field to `assign`, and listeners to that
 * Field read the model again. Integrations and facets are built on first use from a reference to
 * this object, so the destructor ends them and the scheduled work in a set order. Where functions
 * for the clock, calendar, languages or notification listeners are set, they take the place of the
 * defaults.
 */
#include "app/model/ModelCore.h"

#include "app/model/ModelFacets.h"
#include "core/text/AppStrings.h"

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
    // A value outside the enum leaves the switch and gets the regular scale.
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

// The order matters: facets go first, then the alive flag turns off queued callbacks, then timers
// and running work are cancelled. A pending save is written before the storage worker is drained,
// so that the drain covers it.
ModelCore::~ModelCore() {
    // Pages are gone by now; their read sources go before the state they read.
    m_facets.reset();
    // Callbacks still queued on the scheduler or the thread pool check this flag.
    *m_alive = false;
    // The member is tested directly, since `integrations()` would build the object only to cancel
    // it.
    if (m_integrations)
        m_integrations->cancel();
    if (m_clockTimer)
        m_scheduler.cancel(*m_clockTimer);
    // Quitting, logging out and SIGTERM reach this: an edit still waiting for its debounced save
    // is written now, unless the storage error stands; then every write has finished.
    if (m_pendingSave) {
        // Cancelling first keeps the timer from saving the same edit again. A project removal
        // under way holds this write back just as a storage error does.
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
    m_githubFlow.cancelList();
    m_vercelFlow.cancelList();
}

BusinessIntegrations& ModelCore::integrations() {
    // Built late, so a model whose integrations are never asked for does not create them; the
    // destructor allows for that case.
    if (!m_integrations)
        m_integrations = std::make_unique<BusinessIntegrations>(*this, m_integrationClients);
    return *m_integrations;
}

ProviderChannelState& ModelCore::channel(const ConnectedProvider& provider) {
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        return m_github;
    case ConnectedProvider::Kind::vercel:
        return m_vercel;
    case ConnectedProvider::Kind::integration:
        break;
    }
    // An integration provider must carry its kind, which is dereferenced here. Unlike the two
    // channels above, which are members, this one may first have to build the integrations.
    return integrations().channel(*provider.integration);
}

ModelFacets& ModelCore::facets() {
    if (!m_facets)
        m_facets = std::make_unique<ModelFacets>(*this);
    return *m_facets;
}

// A clock function, when set, replaces the system time, so code that needs the time should ask
// here to stay in step with it.
Date ModelCore::currentTime() const {
    return m_clock ? m_clock() : currentDate();
}

Calendar ModelCore::userCalendar() const {
    return m_calendar ? m_calendar() : Calendar();
}

Workspace ModelCore::placeholderWorkspace() {
    return Workspace(WorkspaceProject(kPlaceholderProjectName, "", "", "", false));
}

// Unlike `placeholderWorkspace()`, which uses the name's text key as it stands, this one looks the
// name up in the settings' language.
Workspace ModelCore::firstWorkspace() const {
    return Workspace(WorkspaceProject(AppStrings::text(kPlaceholderProjectName, m_settings.language()), "",
                                      "", "", false));
}

// Palette and Metrics hold these values statically, so they have to be set again after the accent
// or panel size changes. An unknown stored accent falls back to mint; a compact panel gives scale
// 0.92 and the compact flag, a large one 1.08 without it.
void ModelCore::applyThemeStatics() {
    Palette::setAccentChoice(Accent::fromRawValue(m_settings.accentColor()).value_or(AccentChoice::mint));
    Metrics::set(model_settings::scaleOf(m_settings.panelSize()),
                 m_settings.panelSize() == PanelSize::compact);
}

void ModelCore::writeJsonRecord(const std::string& key, const std::function<std::string()>& encode) {
    // An encoding failure leaves the previous record stored and is not reported.
    try {
        // `encode()` runs before `setJsonText` is entered, so when it throws the stored record has
        // not been touched.
        if (!m_defaults.setJsonText(key, encode()))
            qCWarning(logModel) << "The record" << key.c_str()
                                << "was not stored: it did not encode as JSON.";
    } catch (const std::exception& error) {
        qCWarning(logModel).noquote()
            << "The record" << key.c_str() << "could not be encoded:" << error.what();
    }
}

// ---- stored records ----

void ModelCore::setFocus(const FocusSession& value) {
    assign(m_focus, value, Field::focus);
}

void ModelCore::setFocusLog(const FocusLog& value) {
    assign(m_focusLog, value, Field::focusLog);
}

void ModelCore::setWorkspace(const Workspace& value) {
    // Compared before `assign` replaces the workspace, as the old selection is gone afterwards. A
    // provider request belongs to the project it was made in, so switching drops it, while an edit
    // within the same project keeps it.
    if (value.selectedID() != m_workspace.selectedID())
        forgetProviderRequest();
    assign(m_workspace, value, Field::workspace);
}

// ---- messages ----

bool ModelCore::settingsWriteFailed() const {
    return m_defaults.writeFailed();
}

void ModelCore::setDataMessage(const std::optional<std::string>& value, bool failure, bool activated) {
    // The flags are set before the text is published, so a listener reads flags that match the new
    // message. Clearing the message clears all three, whatever the arguments say.
    m_dataMessageIsFailure = value && failure;
    m_dataMessageActivated = value && activated;
    m_dataMessageIsNews = value.has_value();
    assign(m_dataMessage, value, Field::dataMessage);
}

void ModelCore::setWorkspaceError(const std::optional<std::string>& value) {
    assign(m_workspaceError, value, Field::workspaceError);
}

void ModelCore::setStorageError(const std::optional<std::string>& value) {
    assign(m_storageError, value, Field::storageError);
}

// ---- panel and navigation ----

void ModelCore::setSection(Section value) {
    // Choosing a page directly leaves any single-integration tab and pending provider request,
    // except while the model itself selects a tool tab or navigates to a provider.
    m_section = value;
    // `m_section` is already set, so a listener to `toolTab` sees the new page. While the model
    // selects a tool itself, the tab has to survive this call.
    if (!m_selectingTool && m_toolTab) {
        m_toolTab.reset();
        publish(Field::toolTab);
    }
    if (!m_navigatingToProvider)
        forgetProviderRequest();
    // Published on each call, also when the same page is chosen again, and last, once the tab and
    // the request are settled.
    publish(Field::section);
}

void ModelCore::setToolTab(std::optional<IntegrationKind> value) {
    assign(m_toolTab, value, Field::toolTab);
}

void ModelCore::setContentReady(bool value) {
    assign(m_contentReady, value, Field::contentReady);
}

void ModelCore::setIsPinned(bool value) {
    assign(m_isPinned, value, Field::isPinned);
}

void ModelCore::setCameraWidth(double value) {
    assign(m_cameraWidth, value, Field::cameraWidth);
}

void ModelCore::setTopHeight(double value) {
    assign(m_topHeight, value, Field::topHeight);
}

void ModelCore::setPanelWidth(double value) {
    assign(m_panelWidth, value, Field::panelWidth);
}

void ModelCore::setContentHeight(double value) {
    assign(m_contentHeight, value, Field::contentHeight);
}

void ModelCore::setNow(Date value) {
    assign(m_now, value, Field::now);
}

void ModelCore::setDisplays(const std::vector<DisplayChoice>& value) {
    assign(m_displays, value, Field::displays);
}

void ModelCore::setDialogOpen(bool value) {
    // The field is stored before `dialogChanged` goes out, so its receivers read the new state.
    // The signal is sent on each call, even if the value is the same.
    assign(m_dialogOpen, value, Field::dialogOpen);
    Q_EMIT dialogChanged(value);
}

void ModelCore::setConnectionDrafts(const std::map<std::string, std::string>& value) {
    assign(m_connectionDrafts, value, Field::connectionDrafts);
}

void ModelCore::setRequestedProvider(const std::optional<ConnectedProvider>& value) {
    assign(m_requestedProvider, value, Field::requestedProvider);
}

void ModelCore::forgetProviderRequest() {
    // Without a request there is nothing to clear, so no setter is called.
    if (m_requestedProvider)
        setRequestedProvider(std::nullopt);
}

// ---- guided setup ----

void ModelCore::setShowOnboarding(bool value) {
    assign(m_showOnboarding, value, Field::showOnboarding);
}

void ModelCore::setOnboardingStep(int value) {
    assign(m_onboardingStep, value, Field::onboardingStep);
}

void ModelCore::setSettingsPaneRequest(std::optional<SettingsPane> value) {
    assign(m_settingsPaneRequest, value, Field::settingsPaneRequest);
}

// ---- the project's folder ----

void ModelCore::setFolderMessage(const std::optional<std::string>& value) {
    assign(m_folderMessage, value, Field::folderMessage);
}

// ---- notifications, mascot, demo data ----

void ModelCore::setNotificationPermissionText(const std::string& value) {
    assign(m_notificationPermissionText, value, Field::notificationPermissionText);
}

void ModelCore::setNotificationsBlocked(bool value) {
    assign(m_notificationsBlocked, value, Field::notificationsBlocked);
}

void ModelCore::setTrayAvailable(bool value) {
    assign(m_trayAvailable, value, Field::trayAvailable);
}

void ModelCore::setNotificationRequestRunning(bool value) {
    assign(m_notificationRequestRunning, value, Field::notificationRequestRunning);
}

void ModelCore::requestNotifications() {
    // Without a service nobody would answer: the request would run for ever.
    if (!canRequestNotifications())
        return;
    // Set before the signal: a receiver connected directly may answer during the emit, and setting
    // it afterwards would overwrite that answer and leave the request marked as running.
    setNotificationRequestRunning(true);
    Q_EMIT notificationsRequested();
}

// The function, when set, decides alone; otherwise a connection to the signal counts as a service
// that will answer.
bool ModelCore::canRequestNotifications() const {
    if (m_notificationListeners)
        return m_notificationListeners();
    return isSignalConnected(QMetaMethod::fromSignal(&ModelCore::notificationsRequested));
}

void ModelCore::setAlert(const std::optional<NotchAlert>& value) {
    assign(m_alert, value, Field::alert);
}

void ModelCore::setDemoData(bool value) {
    assign(m_demoData, value, Field::demoData);
}

void ModelCore::setUpdater(const std::optional<UpdaterHooks>& value) {
    assign(m_updater, value, Field::updater);
}

// A language chosen in the settings is returned as it is. With "system" the first preferred
// language wins, so a list of "de" and "en" gives "de", and an empty list gives "en".
std::string ModelCore::locale() const {
    if (m_settings.language() != "system")
        return m_settings.language();
    const auto languages =
        m_preferredLanguages ? m_preferredLanguages() : preferredLanguages(processEnvironment());
    return languages.empty() ? std::string("en") : languages.front();
}

} // namespace quillbrook
