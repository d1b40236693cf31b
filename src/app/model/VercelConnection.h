#pragma once

#include "app/model/DisconnectionDone.h"
#include "app/model/ModelFacet.h"
#include "core/state/ConnectionCheck.h"
#include "core/vercel/VercelConfiguration.h"
#include "core/vercel/VercelProjectChoice.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// Connecting the selected project to up to ten Vercel projects: the projects the token can read,
// the verification checklist, and disconnecting. `changed` follows every part of the flow and the
// workspace.
class VercelConnection : public ModelFacet {
    Q_OBJECT

public:
    explicit VercelConnection(ModelCore& model, QObject* parent = nullptr);

    // The projects the selected project is linked to, as stored.
    std::vector<VercelConfiguration> projects() const;
    // The short label of the linked projects, or none.
    std::optional<std::string> label() const;
    void loadProjects(const std::string& token);
    const std::vector<VercelProjectChoice>& choices() const;
    bool listLoading() const;
    const std::optional<std::string>& listError() const;
    const ConnectionChecks& checks() const;
    bool verifying() const;
    void connect(const std::vector<VercelConfiguration>& projects, const std::string& token);
    // See `ModelCore::disconnectGitHub`.
    void disconnect(DisconnectionDone done = nullptr);

    // ---- the Vercel connect form and connection card ----
    std::optional<std::string> tokenProblem(const std::string& token) const;
    // The masked key stored for the selected project (see `GitHubConnection::maskedKey`).
    std::optional<std::string> maskedKey() const;
};

} // namespace quillbrook
