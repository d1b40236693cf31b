/*
 * Gives pages one place to connect, check and disconnect integrations, and holds nothing but the
 * model's reference. The key and scope rules are static and need no project; the other calls go
 * through the model to BusinessIntegrations or, for the connected and suspended states, to
 * ModelCore itself. `connect` returns no outcome: a page reads `checks`, `loading` and the rest
 * again when `changed` names its kind or none.
 */
#include "app/model/IntegrationConnections.h"

#include "app/integrations/BusinessIntegrations.h"
#include "app/model/ModelCore.h"

namespace quillbrook {

IntegrationConnections::IntegrationConnections(ModelCore& model, QObject* parent)
    : QObject(parent), m_model(model) {
    // Calling `integrations()` here builds the integrations if nothing has yet, so they exist from
    // this object's construction on. Listeners learn the kind but not the field, and so have to
    // read again whatever they show of it.
    QObject::connect(
        &m_model.integrations(), &BusinessIntegrations::published, this,
        [this](BusinessIntegrations::Field, std::optional<IntegrationKind> kind) { Q_EMIT changed(kind); });
    // These fields are not tied to one kind, so they go out with none. The filter keeps out the
    // model's other publications, such as `now` or `panelWidth`, which would have pages read
    // everything again for nothing.
    QObject::connect(&m_model, &ModelCore::published, this, [this](ModelCore::Field field) {
        if (field == ModelCore::Field::workspace || field == ModelCore::Field::connectionDrafts ||
            field == ModelCore::Field::refreshSuspended)
            Q_EMIT changed(std::nullopt);
    });
}

bool IntegrationConnections::isConnected(IntegrationKind kind) const {
    return m_model.isIntegrationConnected(kind);
}
// `m_model` is a reference, so a const method may still call the non-const `integrations()`.
std::vector<IntegrationKind> IntegrationConnections::connectedKinds() const {
    return m_model.integrations().connectedKinds();
}
bool IntegrationConnections::loading(IntegrationKind kind) const {
    return m_model.integrations().loading(kind);
}
bool IntegrationConnections::disconnecting(IntegrationKind kind) const {
    return m_model.integrations().disconnecting(kind);
}
std::optional<std::string> IntegrationConnections::keyProblem(IntegrationKind kind, const std::string& key) {
    return BusinessIntegrations::keyProblem(kind, key);
}
std::optional<std::string> IntegrationConnections::scopeProblem(IntegrationKind kind,
                                                                const std::string& scope) {
    return BusinessIntegrations::scopeProblem(kind, scope);
}
const std::optional<ConnectionChecks>& IntegrationConnections::checks(IntegrationKind kind) const {
    return m_model.integrations().checks(kind);
}
std::optional<std::string> IntegrationConnections::maskedKey(IntegrationKind kind) {
    return m_model.integrations().maskedKey(kind);
}
std::string IntegrationConnections::savedScope(IntegrationKind kind) const {
    return m_model.integrations().savedScope(kind);
}
const std::vector<DataFastWebsite>& IntegrationConnections::datafastSites() const {
    return m_model.integrations().datafastSites();
}
std::optional<DataFastWebsite> IntegrationConnections::datafastSite() const {
    return m_model.integrations().datafastSite();
}
bool IntegrationConnections::selectDataFastSite(const std::string& id) {
    return m_model.integrations().selectDataFastSite(id);
}
void IntegrationConnections::connect(IntegrationKind kind, const std::string& key, const std::string& scope) {
    m_model.integrations().connect(kind, key, scope);
}
void IntegrationConnections::dropAttempt(IntegrationKind kind) {
    m_model.integrations().dropAttempt(kind);
}

// After an unanswered keyring call `done` may run a second time, with none, so it must stay
// callable after reporting a failure.
void IntegrationConnections::disconnect(IntegrationKind kind, DisconnectionDone done) {
    m_model.integrations().disconnect(kind, std::move(done));
}

// ---- integration pages ----
bool IntegrationConnections::refreshSuspended() const {
    return m_model.refreshSuspended();
}

// ---- the overview page ----
void IntegrationConnections::refreshConnected() {
    m_model.integrations().refreshConnected();
}

} // namespace quillbrook
