#pragma once

#include "app/model/ConnectFlow.h"
#include "core/github/RepositoryInfo.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {

// GitHub's connection flow of the selected project: besides what every flow holds, the
// repositories the token can read, a repository being created and the one named by the project
// folder's git remote. `GitHubConnection` is its read face.
class GitHubConnectFlow : public ConnectFlow {
public:
    const std::vector<RepositoryInfo>& repositories() const { return m_repositories; }
    void setRepositories(std::vector<RepositoryInfo> value) {
        assign(m_repositories, std::move(value), Part::list);
    }
    bool creating() const { return m_creating; }
    void setCreating(bool value) { assign(m_creating, value, Part::creating); }
    // The full name of the repository created last, until the next creation or project switch.
    const std::optional<std::string>& created() const { return m_created; }
    void setCreated(std::optional<std::string> value) { assign(m_created, std::move(value), Part::created); }
    // "owner/name" of the folder's GitHub remote, or none.
    const std::optional<std::string>& detectedRepository() const { return m_detectedRepository; }
    void setDetectedRepository(std::optional<std::string> value) {
        assign(m_detectedRepository, std::move(value), Part::detected);
    }

private:
    std::vector<RepositoryInfo> m_repositories;
    bool m_creating = false;
    std::optional<std::string> m_created;
    std::optional<std::string> m_detectedRepository;
};

} // namespace quillbrook
