#pragma once

#include "app/model/ProviderChannel.h"
#include "app/model/ProviderDescriptor.h"
#include "core/base/Date.h"
#include "core/integrations/DataFastWebsite.h"
#include "core/integrations/IntegrationData.h"
#include "core/state/ConnectionCheck.h"
#include "core/state/IntegrationKind.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

class ModelCore;

// The further integrations of the selected project: the last data read from each kind, its
// error, whether a read is under way and the checklist of the latest connection. Connects a kind
// (key and scope form → a real read → the key into the keyring → the project marked connected
// and saved at once), refreshes it on demand and disconnects it. Never polled.
//
// Lives on the GUI thread and is owned by the model (`ModelCore::integrations()`), which it holds
// weakly: once the model is gone every operation does nothing. Each kind goes through its own
// provider channel: a new read disowns the previous one, and a result that no longer owns the
// channel (a newer read, `cancel()`, `reset()`, a disconnect) is dropped. Reads run on the
// model's network pool, key reads on its keyring worker.
class BusinessIntegrations : public QObject {
    Q_OBJECT

public:
    // One case per published part; emitted on every assignment, also when nothing changed, with the
    // kind it concerns, or none when it concerns every kind (a reset).
    enum class Field { data, datafastSites, errors, loading, checks, maskedKeys };
    Q_ENUM(Field)

    // Texts the model shows as they stand (looked up with the language).
    static constexpr const char* kNoKeyStored = "Reconnect this provider. No key is stored for this project.";
    static constexpr const char* kKeyStored = "Key stored for this project only";

    // `clients` may hold clients given by the caller (tests); empty slots are made from the
    // provider table.
    BusinessIntegrations(ModelCore& model, ProviderClients clients, QObject* parent = nullptr);
    ~BusinessIntegrations() override;

    BusinessIntegrations(const BusinessIntegrations&) = delete;
    BusinessIntegrations& operator=(const BusinessIntegrations&) = delete;

    // ---- published state, for the selected project ----
    const std::optional<IntegrationData>& data(IntegrationKind kind) const;
    const std::optional<std::string>& error(IntegrationKind kind) const;
    bool loading(IntegrationKind kind) const;
    // The checklist of the kind's latest connection attempt; none before the first one.
    const std::optional<ConnectionChecks>& checks(IntegrationKind kind) const;
    // The websites the selected project's DataFast account token lists, as last read with that
    // token; empty for any other token, and after another project or another key became current
    // until that one's own list arrives.
    const std::vector<DataFastWebsite>& datafastSites() const { return m_project.datafastSites; }

    // Whether the selected project's connected flag of the kind is true; false without the model.
    bool isConnected(IntegrationKind kind) const;
    // Every connected kind, in declaration order.
    std::vector<IntegrationKind> connectedKinds() const;
    // The entry of `datafastSites` whose id is the selected project's stored website id.
    std::optional<DataFastWebsite> datafastSite() const;
    // The scope stored for the kind in the selected project, or empty text.
    std::string savedScope(IntegrationKind kind) const;
    // The English text of what is wrong with a key or a scope, or none (see IntegrationRules.h).
    static std::optional<std::string> keyProblem(IntegrationKind kind, const std::string& key);
    static std::optional<std::string> scopeProblem(IntegrationKind kind, const std::string& scope);
    static std::optional<std::string> masked(const std::optional<std::string>& key);
    // The masked form of the key stored for the kind and the selected project. The key is read
    // silently (never a keyring prompt) on the keyring worker: the first call answers none and
    // `maskedKeys` is published when the read ends. A failed read is remembered, so a locked
    // keyring is not asked again on every redraw, until the user acts on the kind (connect,
    // refresh, disconnect) or another project becomes current.
    std::optional<std::string> maskedKey(IntegrationKind kind);

    // ---- actions ----
    // Verifies the key and scope (format, a real read), stores the key and marks the project
    // connected. Ignored without the model, while the storage error is set or while the kind is
    // loading.
    void connect(IntegrationKind kind, const std::string& key, const std::string& scope);
    // Reads a connected kind again with its stored key and scope.
    void refresh(IntegrationKind kind);
    // Refreshes every connected kind that holds no data yet.
    void refreshConnected();
    // The user dropped the key an attempt was made with (Cancel, "Skip for now"): unless it still
    // runs, its checklist goes, and the failure it left with it, the kind's status saying again
    // only what its stored key did (nothing, without a connection).
    void dropAttempt(IntegrationKind kind);
    // Removes the key, the connection and everything shown for the kind. The key is removed on the
    // keyring worker; the connection goes once it is (also when another project was selected
    // meanwhile), and stays, with the keyring's sentence as the kind's error, when the keyring kept
    // it. `done` is told the outcome. A second call while one runs for the project changes nothing;
    // connecting and refreshing the kind wait for the outcome.
    void disconnect(IntegrationKind kind, DisconnectionDone done = nullptr);
    // A disconnection of the kind is under way for the selected project.
    bool disconnecting(IntegrationKind kind) const;
    // Stores another DataFast website for the selected project and reads it; a read under way,
    // made for the website chosen before, is dropped. Ignored while a connection of DataFast
    // runs: that one stores the website its own key and scope name. True when `id` is the saved
    // website afterwards.
    bool selectDataFastSite(const std::string& id);
    // Stops every read under way; data, errors, checklists and sites stay.
    void cancel();
    // `cancel()`, then forgets everything read or tried for the previous project (data, errors,
    // checklists, attempts, masked keys, DataFast's websites) and empties the clients' stored
    // answers (all but Linear's). Called when another project becomes current.
    void reset();

    const ProviderClients& clients() const { return m_clients; }

    // The kind's provider object: its data, error, loading flag and request.
    ProviderChannel<IntegrationData>& channel(IntegrationKind kind) { return *m_channels[index(kind)]; }
    const ProviderChannel<IntegrationData>& channel(IntegrationKind kind) const {
        return *m_channels[index(kind)];
    }

Q_SIGNALS:
    void published(quillbrook::BusinessIntegrations::Field field,
                   std::optional<quillbrook::IntegrationKind> kind);

private:
    using Channel = ProviderChannel<IntegrationData>;
    // What a read of one kind produced, off the GUI thread.
    struct Read {
        std::string scope;
        std::optional<IntegrationData> data;
        std::exception_ptr error;
    };
    enum class MaskState { unknown, reading, known, failed };
    struct Mask {
        MaskState state = MaskState::unknown;
        std::optional<std::string> text;
    };

    static std::size_t index(IntegrationKind kind) { return static_cast<std::size_t>(kind); }
    void setChecks(IntegrationKind kind, std::optional<ConnectionChecks> value);
    // Updates one step of the kind's checklist while it exists.
    void setCheck(IntegrationKind kind, std::string_view id, ConnectionCheck::State state,
                  std::optional<std::string> detail = std::nullopt);
    // The websites and the fingerprint of the key that listed them (empty with none).
    void setDatafastSites(std::vector<DataFastWebsite> value, std::string key = {});
    void setMask(IntegrationKind kind, Mask mask);
    // A failure of the kind is shown and kept with the selected project until one of its reads or
    // connections succeeds or the kind is disconnected: selected again, the project still shows it.
    void holdFailure(IntegrationKind kind, std::string text);
    void dropFailure(IntegrationKind kind);
    // The failure the selected project keeps for the kind, shown again.
    void showHeldFailure(IntegrationKind kind);
    // A connection attempt failed with this text.
    void failAttempt(IntegrationKind kind, const std::string& text);
    // Reads a connected kind with its stored key and the scope saved now, taking the kind's
    // channel from whatever read it had (its answer is dropped).
    void readStored(IntegrationKind kind);
    // A connection of the kind is under way.
    bool connecting(IntegrationKind kind) const;
    // Starts the read of the kind off the GUI thread; `done` gets it back here, only while the
    // request still owns the kind's channel.
    void startRead(IntegrationKind kind, const std::string& key, const std::string& scope, bool resolve,
                   std::function<void(Read&)> done);
    // Off the GUI thread: the scope as stored and used, and the read itself.
    static std::string resolveScope(const ProviderClients& clients, IntegrationKind kind,
                                    const std::string& key, const std::string& scope,
                                    const CancellationToken& cancellation);
    static IntegrationData fetch(const ProviderClients& clients, IntegrationKind kind, const std::string& key,
                                 const std::string& scope, Date now, const CancellationToken& cancellation);
    // The "access" step's detail for data read at connect.
    std::string describe(const IntegrationData& data) const;
    // Connect, after the read passed: store the key (on the keyring worker), then the connection.
    void storeConnection(IntegrationKind kind, const Uuid& requestID, const std::string& key,
                         const std::string& account, const std::string& scope, IntegrationData data);
    // A key saved for a connection that was given up meanwhile: removed again unless a project
    // of that account holds the kind or a newer connection is under way.
    void forgetUnusedKey(IntegrationKind kind, const std::string& account);
    // Connect, once the key is stored: mark the project connected and save it at once.
    void storeProject(IntegrationKind kind, const Uuid& requestID, const std::string& key,
                      const std::string& scope, IntegrationData data);
    void loadDataFastSites(const std::string& key);
    // A disconnection of the selected project once its key is gone: the connection and
    // everything shown for the kind.
    void forgetConnection(IntegrationKind kind);
    std::string language() const;

    QPointer<ModelCore> m_model;
    ProviderClients m_clients;
    std::array<std::unique_ptr<Channel>, kIntegrationKindCount> m_channels;
    // The latest connection attempt of each kind: whether its failure is the one shown, and the
    // failure the selected project kept for the stored key before it.
    struct Attempt {
        bool failed = false;
        std::optional<std::string> before;
    };
    // Everything besides the channels that is read or tried for the selected project. It belongs
    // to that project: `reset()` replaces it whole, so nothing of one project is left for the next.
    struct ProjectState {
        std::array<std::optional<ConnectionChecks>, kIntegrationKindCount> checks;
        std::array<Attempt, kIntegrationKindCount> attempts;
        std::array<Mask, kIntegrationKindCount> masks;
        // The websites the project's DataFast account token lists, and the fingerprint of that
        // token: the list belongs to it, so another key starts from none and a failed listing
        // keeps only what the same key listed.
        std::vector<DataFastWebsite> datafastSites;
        std::string datafastSitesKey;
        // The request of each kind's connection while it runs.
        std::array<std::optional<Uuid>, kIntegrationKindCount> connections;
    };
    ProjectState m_project;
    // Moves on with every reset, so what a read for the previous project brings (a masked key, a
    // website list) is dropped.
    std::uint64_t m_generation = 0;
};

} // namespace quillbrook
