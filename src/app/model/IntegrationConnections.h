#pragma once

#include "app/model/DisconnectionDone.h"
#include "core/integrations/DataFastWebsite.h"
#include "core/integrations/IntegrationData.h"
#include "core/state/ConnectionCheck.h"
#include "core/state/IntegrationKind.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

class ModelCore;

// Connecting the further integrations of the selected project: key and scope rules, the
// checklist of the latest attempt, the masked stored key, DataFast's websites, connecting and
// disconnecting a kind. `changed` carries the kind it concerns, or none when it concerns all.
class IntegrationConnections : public QObject {
    Q_OBJECT

public:
    explicit IntegrationConnections(ModelCore& model, QObject* parent = nullptr);

    bool isConnected(IntegrationKind kind) const;
    std::vector<IntegrationKind> connectedKinds() const;
    bool loading(IntegrationKind kind) const;
    // A disconnection of the kind is under way for the selected project.
    bool disconnecting(IntegrationKind kind) const;
    // The English text of what is wrong with a key or a scope, or none.
    static std::optional<std::string> keyProblem(IntegrationKind kind, const std::string& key);
    static std::optional<std::string> scopeProblem(IntegrationKind kind, const std::string& scope);
    const std::optional<ConnectionChecks>& checks(IntegrationKind kind) const;
    // The masked form of the stored key, read silently off the GUI thread: none until the read
    // ends (`changed` follows), and none when it failed.
    std::optional<std::string> maskedKey(IntegrationKind kind);
    std::string savedScope(IntegrationKind kind) const;
    const std::vector<DataFastWebsite>& datafastSites() const;
    std::optional<DataFastWebsite> datafastSite() const;
    bool selectDataFastSite(const std::string& id);
    void connect(IntegrationKind kind, const std::string& key, const std::string& scope);
    // The key of the latest attempt was dropped (Cancel, "Skip for now"): its checklist and the
    // failure it left go with it, unless it still runs.
    void dropAttempt(IntegrationKind kind);
    // See `BusinessIntegrations::disconnect`.
    void disconnect(IntegrationKind kind, DisconnectionDone done = nullptr);

    // ---- integration pages ----
    // Refreshing is paused (the computer sleeps, the session is locked); `changed` follows it.
    bool refreshSuspended() const;

    // ---- the overview page ----
    // Reads every connected kind that holds no data yet (the overview's refresh control).
    void refreshConnected();

Q_SIGNALS:
    void changed(std::optional<quillbrook::IntegrationKind> kind);

private:
    ModelCore& m_model;
};

} // namespace quillbrook
