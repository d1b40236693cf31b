/*
 * Serves the Vercel connect form from the model and keeps no copy of its own. Linked projects come
 * from the workspace's selected project, while the choices, checks and progress come from the
 * model's Vercel flow. Loading, connecting and disconnecting are handed to the model, and
 * `changed` tells views to read again.
 */
#include "app/model/VercelConnection.h"

#include "app/model/ModelCore.h"

namespace quillbrook {

VercelConnection::VercelConnection(ModelCore& model, QObject* parent) : ModelFacet(model, parent) {
    using F = ModelCore::Field;
    // The linked projects are read from the workspace, not the flow, so the flow's signal below
    // does not replace this watch.
    watch({static_cast<int>(F::workspace), static_cast<int>(F::connectionDrafts)});
    // Every part of the flow, the masked key included.
    QObject::connect(&model.vercelFlow(), &ConnectFlow::changed, this, [this] { Q_EMIT changed(); });
}

std::vector<VercelConfiguration> VercelConnection::projects() const {
    return model().workspace().selected().vercelProjects();
}
std::optional<std::string> VercelConnection::label() const {
    return model().vercelLabel();
}
void VercelConnection::loadProjects(const std::string& token) {
    model().loadVercelProjects(token);
}
// Refers to the flow's own list, which `setChoices` replaces; copy it to keep the old entries.
const std::vector<VercelProjectChoice>& VercelConnection::choices() const {
    return model().vercelFlow().choices();
}
bool VercelConnection::listLoading() const {
    return model().vercelFlow().listLoading();
}
const std::optional<std::string>& VercelConnection::listError() const {
    return model().vercelFlow().listError();
}
const ConnectionChecks& VercelConnection::checks() const {
    return model().vercelFlow().checks();
}
bool VercelConnection::verifying() const {
    return model().vercelFlow().verifying();
}
void VercelConnection::connect(const std::vector<VercelConfiguration>& projects, const std::string& token) {
    model().connectVercel(projects, token);
}
void VercelConnection::disconnect(DisconnectionDone done) {
    model().disconnectVercel(std::move(done));
}

// ---- the Vercel connect form and connection card ----
std::optional<std::string> VercelConnection::tokenProblem(const std::string& token) const {
    return model().tokenProblem(token);
}
std::optional<std::string> VercelConnection::maskedKey() const {
    return model().connectionMask(KeychainStore::Provider::vercel);
}

} // namespace quillbrook
