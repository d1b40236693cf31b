// The one-second clock and the refresh loop.
#include "app/model/AppModel.h"

#include "app/model/KeychainStore.h"
#include "app/platform/Scheduler.h"
#include "app/platform/SettingsStore.h"
#include "core/state/RefreshSchedules.h"
#include "core/text/AppStrings.h"
#include "core/text/TimeOfDay.h"
#include "core/transport/HttpHeaders.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

namespace model_refresh {

// While nothing on screen moves, the displayed time advances this often.
constexpr double kIdleClockSeconds = 60;
// The clock asks whether a refresh is due at most this often.
constexpr double kRefreshCheckSeconds = 10;

} // namespace model_refresh

// The value is published on every call, while the refresh logic runs on a real change only.
// Closing leads to a check as well as opening, since the next check time depends on whether the
// panel is expanded.
void AppModel::setIsExpanded(bool value) {
    const bool changed = value != m_isExpanded;
    assign(m_isExpanded, value, Field::isExpanded);
    if (!changed)
        return;
    // Drops the delayed check of an earlier opening, so closing and reopening quickly does not
    // leave two of them waiting.
    if (m_expandRefreshTask) {
        m_scheduler.cancel(*m_expandRefreshTask);
        m_expandRefreshTask.reset();
    }
    if (value && openingRefreshDelay > 0) {
        // The scheduled callback may outlive the model. It holds only a weak reference to the flag
        // and touches no member once the flag is gone or false.
        std::weak_ptr<bool> alive = m_alive;
        m_expandRefreshTask = m_scheduler.schedule(openingRefreshDelay, [this, alive] {
            if (alive.expired() || !*alive.lock())
                return;
            // Forgotten first: the task has run, so a later change of the panel must not try to
            // cancel it.
            m_expandRefreshTask.reset();
            refreshIfNeeded();
        });
        return;
    }
    refreshIfNeeded();
}

// Suspensions are kept by reason, and updates resume when the last reason is lifted. With "a" and
// "b" both set, lifting "a" leaves refreshing suspended. Setting one reason twice is undone by
// lifting it once.
void AppModel::setRefreshSuspended(bool suspended, const std::string& reason) {
    if (suspended)
        m_refreshSuspensions.insert(reason);
    else
        m_refreshSuspensions.erase(reason);
    assign(m_refreshSuspended, !m_refreshSuspensions.empty(), Field::refreshSuspended);
    // Passing false stops requests the user started too, not just automatic ones.
    if (m_refreshSuspended)
        cancelRequests(false);
    else
        refreshIfNeeded();
}

// Runs two cadences from one clock: the displayed time together with the focus session, and the
// question whether a refresh is due.
void AppModel::tick() {
    const Date current = currentTime();
    // The displayed time moves once a minute while nothing on screen moves. A wall clock that
    // stepped back (a corrected clock, a changed zone setting) makes `now` lie in the future:
    // that time is replaced at once instead of being kept until the clock catches up.
    const double sinceShown = (current - m_now).count();
    // With the panel closed and no session running, 59 seconds since the shown time counts as
    // idle, while 60 seconds or minus 5 does not. An open panel or a running session updates the
    // time on every tick.
    const bool idle = !m_isExpanded && m_focus.phase() != FocusSession::Phase::running && sinceShown >= 0 &&
                      sinceShown < model_refresh::kIdleClockSeconds;
    if (!idle) {
        setNow(current);
        // Remembered because finishing a session shows only as a change of phase. Without the
        // comparison, focus and its log would be published on every tick that is not idle.
        const FocusSession::Phase before = m_focus.phase();
        // Completes a running session whose time is up, logs it and stores both records.
        finishExpiredFocusSession();
        if (m_focus.phase() != before) {
            publish(Field::focus);
            publish(Field::focusLog);
            callHook(focusChanged, m_focus);
        }
    }
    // A negative difference means the clock was set back. Without that test no check would be made
    // until the clock had passed the old time again.
    const double sinceCheck = (current - m_lastRefreshCheck).count();
    if (sinceCheck >= model_refresh::kRefreshCheckSeconds || sinceCheck < 0) {
        // Set whether or not a refresh follows, so the interval counts from the last time the
        // question was asked.
        m_lastRefreshCheck = current;
        refreshIfNeeded();
    }
}

// May be called at any time: it starts a request only when automatic refresh is on, nothing
// suspends it, the project has the provider set up, no request is loading, no user action is
// awaited and the next check time has come. GitHub and Vercel are judged separately, so one
// failing does not hold back the other.
void AppModel::refreshIfNeeded() {
    if (m_storageError)
        return;
    const Date at = currentTime();
    const WorkspaceProject& project = selectedProject();
    const bool allowed = m_automaticRefresh && !m_refreshSuspended;
    if (allowed && !project.githubRepository.empty() && !m_isLoading) {
        const RefreshSchedule schedule = githubSchedule();
        if (!schedule.requiresUserAction && schedule.nextCheck(m_isExpanded, m_hasToken) <= at)
            refresh(true);
    }
    // The GitHub refresh may have changed the selection's state, but never the selection itself.
    if (allowed && selectedProject().vercel && !m_vercelLoading) {
        const RefreshSchedule schedule = vercelSchedule();
        // The token argument is fixed at true here, while GitHub passes m_hasToken.
        // refreshStatus() does the same, so the time it shows is worked out in the same way as the
        // time acted on.
        if (!schedule.requiresUserAction && schedule.nextCheck(m_isExpanded, true) <= at)
            refreshVercel(true);
    }
}

// With automaticOnly set, a request the user started is left running. The new id disowns a result
// already under way, and the loading flag is cleared here because the disowned completion will not
// do it.
void AppModel::cancelRequests(bool automaticOnly) {
    if (!automaticOnly || m_githubAutomaticRequest) {
        m_requestID = Uuid::random();
        if (m_refreshTask)
            m_refreshTask->cancel();
        m_refreshTask.reset();
        m_githubAutomaticRequest = false;
        setIsLoading(false);
        setGithubVerifying(false);
    }
    if (!automaticOnly || m_vercelAutomaticRequest) {
        m_vercelRequestID = Uuid::random();
        if (m_vercelTask)
            m_vercelTask->cancel();
        m_vercelTask.reset();
        m_vercelAutomaticRequest = false;
        setVercelLoading(false);
        setVercelVerifying(false);
    }
}

void AppModel::saveSchedules(const RefreshSchedules& schedules, const std::string& key) {
    writeJsonRecord(key, [&] { return refreshSchedulesToJson(schedules).dump(); });
}

// Starts from false, so a project without a repository and a lookup that throws both end with no
// token reported. Nothing is sent to the provider: this only finds out whether a usable key is
// stored.
void AppModel::loadCredentialStatus() {
    setHasToken(false);
    const WorkspaceProject& project = selectedProject();
    if (project.githubRepository.empty())
        return;
    try {
        const auto token =
            m_keychain->read(KeychainStore::Provider::github, project.credentialAccount(), false);
        // A key that could not stand in a request header is never sent, so it does not count.
        setHasToken(token.has_value() && isSafeHeaderValue(*token));
    } catch (const std::exception& error) {
        setConnectionError(std::string(error.what()));
    }
}

// The order of the tests is their precedence: a suspension hides a running request, which hides a
// provider limit, and so on down to the plain next check time. Times are compared with the
// displayed time m_now, not the current clock, so the text agrees with the clock on screen.
std::string AppModel::refreshStatus(bool vercel) const {
    const std::string& language = m_language;
    const auto timeOfDay = [&](Date date) {
        return formatTimeOfDay(date, locale(), userCalendar().timeZoneId());
    };
    if (m_refreshSuspended)
        return AppStrings::text("Updates paused while the computer is inactive", language);
    if (vercel ? m_vercelLoading : m_isLoading)
        return AppStrings::text("Checking for updates…", language);
    const RefreshSchedule schedule = vercel ? vercelSchedule() : githubSchedule();
    // A limit that ends exactly at m_now no longer counts, matching the "at or before" test in
    // canRefreshGitHub() and canRefreshVercel().
    if (schedule.serverRetryAt && *schedule.serverRetryAt > m_now)
        return AppStrings::format("Provider limit · retry after %@", {timeOfDay(*schedule.serverRetryAt)},
                                  language);
    if (!m_automaticRefresh)
        return AppStrings::text("Manual refresh · enable automatic updates in Settings", language);
    if (schedule.requiresUserAction)
        return AppStrings::text("Auto-refresh paused · check your connection, then press Refresh", language);
    const Date next = schedule.nextCheck(m_isExpanded, vercel ? true : m_hasToken);
    if (next <= m_now)
        return AppStrings::text("Automatic refresh · checking shortly", language);
    if (schedule.failureCount > 0)
        return AppStrings::format("Retry at %@ · selected project only", {timeOfDay(next)}, language);
    return AppStrings::format("Next check at %@ · selected project only", {timeOfDay(next)}, language);
}

// Answers from the displayed time. refresh() asks its schedule again with the current time, so
// this result does not replace that check.
bool AppModel::canRefreshGitHub() const {
    if (m_isLoading || m_refreshSuspended)
        return false;
    const RefreshSchedule schedule = githubSchedule();
    return !schedule.serverRetryAt || *schedule.serverRetryAt <= m_now;
}

bool AppModel::canRefreshVercel() const {
    if (m_vercelLoading || m_refreshSuspended)
        return false;
    const RefreshSchedule schedule = vercelSchedule();
    return !schedule.serverRetryAt || *schedule.serverRetryAt <= m_now;
}

// Looks the project up without inserting, so a project that was never refreshed gets a default
// schedule and the map stays as it was.
RefreshSchedule AppModel::githubSchedule() const {
    const auto it = m_githubSchedules.find(selectedProject().id());
    return it == m_githubSchedules.end() ? RefreshSchedule{} : it->second;
}

RefreshSchedule AppModel::vercelSchedule() const {
    const auto it = m_vercelSchedules.find(selectedProject().id());
    return it == m_vercelSchedules.end() ? RefreshSchedule{} : it->second;
}

} // namespace quillbrook
