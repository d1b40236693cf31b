#pragma once

#include "app/model/DisconnectionDone.h"
#include "app/model/ModelFacet.h"
#include "core/github/RepositoryInfo.h"
#include "core/state/ConnectionCheck.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// Connecting the selected project to a GitHub repository: the token rule, the repositories the
// token can read, creating a repository, the verification checklist, and disconnecting. `changed`
// follows every part of the flow and the workspace.
class GitHubConnection : public ModelFacet {
    Q_OBJECT

public:
    explicit GitHubConnection(ModelCore& model, QObject* parent = nullptr);

    // The linked repository ("owner/name"), as stored; empty when none.
    std::string repository() const;
    bool hasToken() const;
    std::optional<std::string> tokenProblem(const std::string& token) const;
    void loadRepositories(const std::string& token);
    const std::vector<RepositoryInfo>& repositories() const;
    bool listLoading() const;
    const std::optional<std::string>& listError() const;
    std::optional<std::string> newRepositoryNameProblem(const std::string& name) const;
    std::string suggestedRepositoryName() const;
    void createRepository(const std::string& name, bool isPrivate, const std::string& token,
                          std::function<void(const std::string&)> completion = nullptr);
    bool creating() const;
    const std::optional<std::string>& created() const;
    const ConnectionChecks& checks() const;
    bool verifying() const;
    void connect(const std::string& repository, const std::string& token);
    // See `ModelCore::disconnectGitHub`.
    void disconnect(DisconnectionDone done = nullptr);

    // ---- the GitHub connect form, page and connection card ----
    // The masked key stored for the selected project: read once on the keyring worker, none until
    // that read answers (then `changed`), and none for a missing or unreadable key.
    std::optional<std::string> maskedKey() const;
};

} // namespace quillbrook
