// The one-second clock and the refresh loop.
#include "app/model/ModelCore.h"

#include "app/integrations/BusinessIntegrations.h"

#include "app/model/KeychainStore.h"
#include "app/platform/Background.h"
#include "app/platform/LogCategories.h"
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

void ModelCore::setIsExpanded(bool value) {
    const bool changed = value != m_isExpanded;
    assign(m_isExpanded, value, Field::isExpanded);
    if (!changed)
        return;
    if (m_expandRefreshTask) {
        m_scheduler.cancel(*m_expandRefreshTask);
        m_expandRefreshTask.reset();
    }
    if (value && m_openingRefreshDelay > 0) {
        std::weak_ptr<bool> alive = m_alive;
        m_expandRefreshTask = m_scheduler.schedule(m_openingRefreshDelay, [this, alive] {
            if (alive.expired() || !*alive.lock())
                return;
            m_expandRefreshTask.reset();
            refreshIfNeeded();
        });
        return;
    }
    refreshIfNeeded();
}

void ModelCore::setRefreshSuspended(bool suspended, const std::string& reason) {
    if (suspended)
        m_refreshSuspensions.insert(reason);
    else
        m_refreshSuspensions.erase(reason);
    assign(m_refreshSuspended, !m_refreshSuspensions.empty(), Field::refreshSuspended);
    if (m_refreshSuspended) {
        if (m_integrations)
            m_integrations->cancel();
        cancelRequests(false);
    } else
        refreshIfNeeded();
}

void ModelCore::tick() {
    const Date current = currentTime();
    // The displayed time moves once a minute while nothing on screen moves. A wall clock that
    // stepped back (a corrected clock, a changed zone setting) makes `now` lie in the future:
    // that time is replaced at once instead of being kept until the clock catches up.
    const double sinceShown = (current - m_now).count();
    const bool idle = !m_isExpanded && m_focus.phase() != FocusSession::Phase::running && sinceShown >= 0 &&
                      sinceShown < model_refresh::kIdleClockSeconds;
    if (!idle) {
        setNow(current);
        advanceFocus(current);
    }
    const double sinceCheck = (current - m_lastRefreshCheck).count();
    if (sinceCheck >= model_refresh::kRefreshCheckSeconds || sinceCheck < 0) {
        m_lastRefreshCheck = current;
        refreshIfNeeded();
    }
}

bool ModelCore::githubPollsFast() const {
    // A refresh sends four GitHub requests. Without a key GitHub allows 60 an hour, so without a
    // key the collapsed cadence (300 s: 12 refreshes, 48 requests an hour) holds even while the
    // panel is open, leaving room for the user's own refreshes.
    return m_isExpanded && m_github.hasKey();
}

void ModelCore::refreshIfNeeded() {
    if (m_storageError)
        return;
    const Date at = currentTime();
    const WorkspaceProject& project = selectedProject();
    if (selectedSchedule(m_github).isDue(at, githubPollsFast(), m_github.hasKey(),
                                         m_settings.automaticRefresh(), m_refreshSuspended,
                                         !project.githubRepository.empty(), m_github.loading()))
        refreshGitHub(true);
    // The GitHub refresh may have changed the selection's state, but never the selection itself.
    if (selectedSchedule(m_vercel).isDue(at, m_isExpanded, true, m_settings.automaticRefresh(),
                                         m_refreshSuspended, selectedProject().vercel.has_value(),
                                         m_vercel.loading()))
        refreshVercel(true);
}

void ModelCore::cancelChannel(ProviderChannelState& channel) {
    channel.disown();
    channel.setLoading(false);
    // The request had cleared the error it was retrying; without an answer that failure stands.
    channel.setError(channel.failureOf(selectedProject().id()));
}

void ModelCore::cancelRequests(bool automaticOnly) {
    if (!automaticOnly || m_github.automaticRequest()) {
        cancelChannel(m_github);
        m_githubFlow.setVerifying(false);
    }
    if (!automaticOnly || m_vercel.automaticRequest()) {
        cancelChannel(m_vercel);
        m_vercelFlow.setVerifying(false);
    }
}

void ModelCore::wireChannels() {
    for (ProviderChannelState* channel :
         {static_cast<ProviderChannelState*>(&m_github), static_cast<ProviderChannelState*>(&m_vercel)})
        QObject::connect(channel, &ProviderChannelState::changed, this,
                         [this, channel](ProviderChannelState::Part part) {
                             if (part == ProviderChannelState::Part::schedules)
                                 saveSchedules(channel->schedules(), channel->schedulesKey());
                         });
    ProviderChannelState::Owner github;
    github.connected = [this] { return !selectedProject().githubRepository.empty(); };
    github.refresh = [this](bool automatically) { refreshGitHub(automatically); };
    github.canRefresh = [this] { return canRefresh(m_github); };
    github.schedule = [this] { return selectedSchedule(m_github); };
    github.refreshStatus = [this] { return refreshStatus(false); };
    m_github.setOwner(std::move(github));
    ProviderChannelState::Owner vercel;
    vercel.connected = [this] { return !selectedProject().vercelProjects().empty(); };
    vercel.refresh = [this](bool automatically) { refreshVercel(automatically); };
    vercel.canRefresh = [this] { return canRefresh(m_vercel); };
    vercel.schedule = [this] { return selectedSchedule(m_vercel); };
    vercel.refreshStatus = [this] { return refreshStatus(true); };
    m_vercel.setOwner(std::move(vercel));
}

void ModelCore::endRefresh(ProviderChannelState& channel, std::optional<Date> retryDate,
                           const std::optional<ProviderFailure>& failure,
                           std::optional<bool> partialFailure) {
    channel.finish();
    // Stamped when the result arrives, not with the published `now`, which lags while collapsed.
    const Date finished = currentTime();
    RefreshSchedules schedules = channel.schedules();
    RefreshSchedule& schedule = schedules[selectedProject().id()];
    if (failure) {
        qCWarning(logModel).noquote()
            << "Refresh of" << QString::fromStdString(KeychainStore::rawValue(channel.provider()))
            << "failed:" << QString::fromStdString(failure->text);
        channel.rememberFailure(selectedProject().id(), failure->text);
        channel.setError(failure->text);
        channel.setLoading(false);
        schedule.failed(finished, retryDate, failure->requiresUserAction);
    } else {
        channel.forgetFailure(selectedProject().id());
        channel.setLoading(false);
        if (partialFailure)
            schedule.failed(finished, retryDate, *partialFailure);
        else
            schedule.succeeded(finished, retryDate);
    }
    channel.setSchedules(std::move(schedules));
}

void ModelCore::saveSchedules(const RefreshSchedules& schedules, const std::string& key) {
    writeJsonRecord(key, [&] { return refreshSchedulesToJson(schedules).dump(); });
}

void ModelCore::loadCredentialStatus() {
    m_github.setHasKey(false);
    const WorkspaceProject& project = selectedProject();
    if (project.githubRepository.empty())
        return;
    // Read on the keyring worker; the answer counts only while the same project is selected.
    const Uuid projectID = project.id();
    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, account = project.credentialAccount()] {
            return keychain->read(KeychainStore::Provider::github, account, false);
        },
        [this, projectID](Outcome<std::optional<std::string>> read) {
            if (selectedProject().id() != projectID)
                return;
            try {
                const std::optional<std::string>& token = read.get();
                // A key that could not stand in a request header is never sent, so it does not count.
                m_github.setHasKey(token.has_value() && isSafeHeaderValue(*token));
            } catch (const KeychainStore::Failure& failure) {
                m_github.setError(std::string(failure.what()));
                if (failure.unanswered())
                    refreshOnceKeyringAnswers(m_github);
                return;
            } catch (const std::exception& error) {
                m_github.setError(std::string(error.what()));
                return;
            }
            // The cadence depends on the key: look again with what is now known.
            refreshIfNeeded();
        });
}

void ModelCore::refreshOnceKeyringAnswers(ProviderChannelState& channel) {
    const Uuid projectID = selectedProject().id();
    const std::optional<std::string> failure = channel.error();
    recheckKeyring([this, &channel, projectID, failure](KeychainStore&) -> std::function<void()> {
        return [this, &channel, projectID, failure] {
            // Read again only what still shows the keyring's silence; another project, or a read
            // begun since, has its own outcome.
            if (selectedProject().id() != projectID || channel.loading() || channel.error() != failure)
                return;
            if (&channel == &m_github)
                loadCredentialStatus();
            channel.refresh(true);
        };
    });
}

std::string ModelCore::refreshStatus(bool vercel) const {
    const std::string& language = m_settings.language();
    const ProviderChannelState& channel =
        vercel ? static_cast<const ProviderChannelState&>(m_vercel) : m_github;
    const auto timeOfDay = [&](Date date) {
        return formatTimeOfDay(date, locale(), userCalendar().timeZoneId());
    };
    if (m_refreshSuspended)
        return AppStrings::text("Updates paused while the computer is inactive", language);
    if (channel.loading())
        return AppStrings::text("Checking for updates…", language);
    const RefreshSchedule schedule = selectedSchedule(channel);
    if (!schedule.allowsManualRefresh(m_now))
        return AppStrings::format("Provider limit · retry after %@", {timeOfDay(*schedule.serverRetryAt)},
                                  language);
    if (!m_settings.automaticRefresh())
        return AppStrings::text("Manual refresh · enable automatic updates in Settings", language);
    if (schedule.requiresUserAction)
        return AppStrings::text("Auto-refresh paused · check your connection, then press Refresh", language);
    const Date next = vercel ? schedule.nextCheck(m_isExpanded, true)
                             : schedule.nextCheck(githubPollsFast(), m_github.hasKey());
    if (next <= m_now)
        return AppStrings::text("Automatic refresh · checking shortly", language);
    if (schedule.failureCount > 0)
        return AppStrings::format("Retry at %@ · selected project only", {timeOfDay(next)}, language);
    return AppStrings::format("Next check at %@ · selected project only", {timeOfDay(next)}, language);
}

bool ModelCore::canRefresh(const ProviderChannelState& channel) const {
    return !channel.loading() && !channel.disconnecting(selectedProject().id()) && !m_refreshSuspended &&
           selectedSchedule(channel).allowsManualRefresh(m_now);
}

RefreshSchedule ModelCore::selectedSchedule(const ProviderChannelState& channel) const {
    return channel.scheduleOf(selectedProject().id());
}

} // namespace quillbrook
