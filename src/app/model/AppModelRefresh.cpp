// The one-second clock and the refresh loop.
#include "app/model/AppModel.h"

#include "app/model/KeychainStore.h"
#include "app/platform/SettingsStore.h"
#include "core/state/RefreshSchedules.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

void AppModel::setIsExpanded(bool value) {
    assign(m_isExpanded, value, Field::isExpanded);
}

void AppModel::setRefreshSuspended(bool suspended, const std::string& reason) {
    if (suspended)
        m_refreshSuspensions.insert(reason);
    else
        m_refreshSuspensions.erase(reason);
    assign(m_refreshSuspended, !m_refreshSuspensions.empty(), Field::refreshSuspended);
    if (m_refreshSuspended)
        cancelRequests(false);
    else
        refreshIfNeeded();
}

void AppModel::tick() {}

void AppModel::refreshIfNeeded() {}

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

void AppModel::loadCredentialStatus() {
    setHasToken(false);
    const WorkspaceProject& project = selectedProject();
    if (project.githubRepository.empty())
        return;
    try {
        setHasToken(m_keychain->read(KeychainStore::Provider::github, project.credentialAccount(), false)
                        .has_value());
    } catch (const std::exception& error) {
        setConnectionError(std::string(error.what()));
    }
}

std::string AppModel::refreshStatus(bool) const {
    return {};
}

bool AppModel::canRefreshGitHub() const {
    return false;
}

bool AppModel::canRefreshVercel() const {
    return false;
}

RefreshSchedule AppModel::githubSchedule() const {
    const auto it = m_githubSchedules.find(selectedProject().id());
    return it == m_githubSchedules.end() ? RefreshSchedule{} : it->second;
}

RefreshSchedule AppModel::vercelSchedule() const {
    const auto it = m_vercelSchedules.find(selectedProject().id());
    return it == m_vercelSchedules.end() ? RefreshSchedule{} : it->second;
}

} // namespace quillbrook
