#include "app/notifications/NotificationService.h"

#include "app/mascot/MascotController.h"
#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "app/platform/LogCategories.h"
#include "app/platform/SettingsStore.h"
#include "core/base/Uuid.h"
#include "core/text/AppStrings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quillbrook {

NotificationService::NotificationService(AppModel& model, SettingsStore& defaults, QDBusConnection connection,
                                         QObject* parent)
    : QObject(parent), m_model(&model), m_defaults(defaults), m_scheduler(model.facets().clock.scheduler()),
      m_bus(std::move(connection)) {
    // A ledger that is missing or does not read makes every scope's next snapshot a silent
    // baseline: nothing is announced twice and nothing old is announced.
    if (const auto text = m_defaults.jsonText(kLedgerKey)) {
        try {
            m_ledger = NotificationLedger::fromJson(nlohmann::json::parse(*text));
        } catch (const std::exception& error) {
            qCWarning(logModel).noquote() << "The notification ledger could not be read:" << error.what();
        }
    }
    connect(&m_bus, &NotificationBus::actionInvoked, this, &NotificationService::clicked);
    connect(&m_bus, &NotificationBus::closed, this, &NotificationService::forget);
    connect(&m_bus, &NotificationBus::ownerChanged, this, [this](const QString& owner) {
        // Ids belong to one server: those of a server that left mean nothing to the next. (A
        // first owner, or one the bus has just started, has given us no ids yet.)
        if (!m_serverOwner.isEmpty()) {
            ++m_serverGeneration;
            m_issued.clear();
            m_delivered.clear();
        }
        m_serverOwner = owner;
        // A server that leaves is not asked after: one the bus can start comes back with the next
        // notification, and a failed one says so then.
        if (!owner.isEmpty())
            refreshPermission([this] { scheduleFocus(); });
    });
    m_bus.start();
    followModel();
    refreshPermission([this] { scheduleFocus(); });
}

NotificationService::~NotificationService() {
    cancelFocus();
    // A request still waiting gets no answer now.
    if (m_model)
        m_model->facets().desktop.notificationRequestAnswered();
}

void NotificationService::followModel() {
    // Connected with the service as context: the model may outlive it.
    connect(m_model.data(), &AppModel::notificationsRequested, this, &NotificationService::requestPermission);
    connect(m_model.data(), &AppModel::notificationPreferencesChanged, this,
            &NotificationService::preferencesChanged);
    connect(m_model.data(), &AppModel::focusChanged, this, &NotificationService::scheduleFocus);
    connect(m_model.data(), &AppModel::eventsReceived, this, &NotificationService::receive);
    connect(m_model.data(), &AppModel::localDataReset, this, &NotificationService::reset);
}

// ---- permission ----

void NotificationService::refreshPermission(std::function<void()> then) {
    m_bus.check([this, then = std::move(then)](NotificationBus::Presence presence) {
        applyPresence(presence);
        if (then)
            then();
    });
}

void NotificationService::applyPresence(NotificationBus::Presence presence) {
    m_present = presence == NotificationBus::Presence::present;
    if (!m_model)
        return;
    switch (presence) {
    case NotificationBus::Presence::present:
        m_model->facets().desktop.setNotificationsBlocked(false);
        m_model->facets().desktop.setNotificationPermissionText(kAllowedText);
        break;
    case NotificationBus::Presence::absent:
        m_model->facets().desktop.setNotificationsBlocked(true);
        m_model->facets().desktop.setNotificationPermissionText(kNoServerText);
        break;
    case NotificationBus::Presence::failed:
        m_model->facets().desktop.setNotificationPermissionText(kNoAnswerText);
        break;
    }
}

void NotificationService::requestPermission() {
    // The desktop asks nobody: notifications are allowed exactly when a server answers.
    m_bus.check([this](NotificationBus::Presence presence) {
        if (!m_model)
            return;
        if (presence == NotificationBus::Presence::failed) {
            m_present = false;
            m_model->facets().desktop.setNotificationsBlocked(true);
            m_model->facets().desktop.setNotificationPermissionText(kNoAnswerText);
            m_model->facets().desktop.notificationRequestAnswered();
            return;
        }
        NotificationPreferences preferences = m_model->facets().settings.notificationPreferences();
        preferences.enabled = presence == NotificationBus::Presence::present;
        // Stores the preferences and calls back into preferencesChanged().
        m_model->facets().settings.setNotificationPreferences(preferences);
        applyPresence(presence);
        m_model->facets().desktop.notificationRequestAnswered();
    });
}

void NotificationService::preferencesChanged() {
    if (!m_model || !m_model->facets().settings.notificationPreferences().enabled)
        cancelFocus();
    scheduleFocus();
}

// ---- focus ----

void NotificationService::cancelFocus() {
    if (m_focusTimer)
        m_scheduler.cancel(*m_focusTimer);
    m_focusTimer.reset();
    m_focusDeadline.reset();
}

void NotificationService::scheduleFocus() {
    // A completed session's notification fires (or has fired) as planned.
    if (m_model && m_model->facets().focus.focus().phase() == FocusSession::Phase::completed &&
        m_model->facets().settings.notificationPreferences().enabled)
        return;
    const bool wanted = [&] {
        if (!m_model || !m_present)
            return false;
        const NotificationPreferences& preferences = m_model->facets().settings.notificationPreferences();
        const FocusSession& focus = m_model->facets().focus.focus();
        return preferences.enabled && preferences.focusCompletion &&
               focus.phase() == FocusSession::Phase::running && focus.deadline() &&
               !preferences.isQuiet(*focus.deadline(), m_model->facets().clock.calendar());
    }();
    // The one pending for this very deadline stays, also in the moment between the deadline and
    // the clock tick that completes the session.
    if (wanted && m_focusTimer && m_focusDeadline == m_model->facets().focus.focus().deadline())
        return;
    cancelFocus();
    if (!wanted)
        return;
    const Date deadline = *m_model->facets().focus.focus().deadline();
    const Date now = m_model->facets().clock.currentTime();
    if (deadline <= now)
        return;
    const NotificationRequest request =
        NotificationRequest::focusCompletion(m_model->facets().settings.language());
    const double seconds = std::max((deadline - now).count(), 1.0);
    m_focusDeadline = deadline;
    m_focusTimer = m_scheduler.schedule(seconds, [this, request] {
        m_focusTimer.reset();
        m_focusDeadline.reset();
        if (m_model)
            post(request);
    });
}

// ---- failures ----

void NotificationService::receive(const std::vector<AttentionEvent>& events, const std::string& scope) {
    if (!m_model)
        return;
    const NotificationPreferences& preferences = m_model->facets().settings.notificationPreferences();
    const Date now = m_model->facets().clock.currentTime();
    const Calendar calendar = m_model->facets().clock.calendar();
    // Records every event as seen, whatever is posted.
    const std::vector<AttentionEvent> fresh = m_ledger.newEvents(events, scope, preferences, now, calendar);
    saveLedger();
    if (!m_present || !preferences.enabled || !preferences.buildFailures ||
        preferences.isQuiet(now, calendar) || fresh.empty())
        return;
    post(NotificationRequest::failureSummary(fresh, scope,
                                             m_model->facets().projects.workspace().selected().id().text(),
                                             m_model->facets().settings.language()));
}

void NotificationService::saveLedger() {
    try {
        if (!m_defaults.setJsonText(kLedgerKey, m_ledger.toJson().dump()))
            qCWarning(logModel) << "The notification ledger was not stored: it did not encode as JSON.";
    } catch (const std::exception& error) {
        // The memory copy stays current; the next receive tries again.
        qCWarning(logModel).noquote() << "The notification ledger could not be encoded:" << error.what();
    }
}

// ---- posting and clicks ----

void NotificationService::post(const NotificationRequest& request) {
    const NotificationPreferences& preferences = m_model->facets().settings.notificationPreferences();
    if (m_model->facets().panel.isExpanded()) {
        // The panel is in front: nothing shows in quiet hours, else the mascot reads it out too.
        if (!preferences.enabled ||
            preferences.isQuiet(m_model->facets().clock.currentTime(), m_model->facets().clock.calendar()))
            return;
        if (m_model->facets().settings.mascotEnabled())
            m_model->facets().panel.mascot().announce({request.announcementLine()});
    }
    NotificationBus::Message message;
    message.title = QString::fromStdString(request.title);
    message.body = QString::fromStdString(request.body);
    message.actionLabel =
        QString::fromStdString(AppStrings::text("Open", m_model->facets().settings.language()));
    if (const auto shown = m_delivered.find(request.identifier); shown != m_delivered.end())
        message.replaces = shown->second;
    const quint64 generation = m_serverGeneration;
    Target target{request.identifier, request.section, request.project};
    m_bus.notify(message, [this, generation, target = std::move(target)](std::optional<quint32> id) {
        if (!id) {
            if (m_model)
                m_model->facets().desktop.setNotificationPermissionText(kRefusedText);
            return;
        }
        if (generation != m_serverGeneration)
            return;
        if (const auto previous = m_delivered.find(target.identifier);
            previous != m_delivered.end() && previous->second != *id)
            m_issued.erase(previous->second);
        m_delivered[target.identifier] = *id;
        m_issued[*id] = target;
    });
}

void NotificationService::clicked(quint32 id, const QString& action) {
    // Only a click on a notification of ours counts; where it leads comes from our own record.
    const auto issued = m_issued.find(id);
    if (action != QLatin1String(NotificationBus::kDefaultAction) || issued == m_issued.end() || !m_model)
        return;
    const Target target = issued->second;
    if (target.project) {
        if (const auto project = Uuid::parse(*target.project)) {
            const auto& projects = m_model->facets().projects.workspace().projects();
            const bool exists =
                std::any_of(projects.begin(), projects.end(),
                            [&](const WorkspaceProject& candidate) { return candidate.id() == *project; });
            if (exists)
                m_model->facets().projects.selectProject(*project);
        }
    }
    open(sectionFromRawValue(target.section).value_or(Section::overview));
}

void NotificationService::forget(quint32 id) {
    const auto issued = m_issued.find(id);
    if (issued == m_issued.end())
        return;
    const auto delivered = m_delivered.find(issued->second.identifier);
    if (delivered != m_delivered.end() && delivered->second == id)
        m_delivered.erase(delivered);
    m_issued.erase(issued);
}

void NotificationService::open(Section section) {
    // The one road to a page: it shows a hidden section again and opens the panel.
    m_model->facets().navigation.navigate(section);
}

// ---- erase ----

void NotificationService::reset() {
    m_ledger = NotificationLedger();
    cancelFocus();
    for (const auto& [identifier, id] : m_delivered)
        m_bus.close(id);
    m_delivered.clear();
    m_issued.clear();
}

} // namespace quillbrook
