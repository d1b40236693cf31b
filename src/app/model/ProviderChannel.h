#pragma once

#include "app/model/DisconnectionDone.h"
#include "app/model/KeychainStore.h"
#include "core/base/Cancellation.h"
#include "core/base/Date.h"
#include "core/base/Uuid.h"
#include "core/state/RefreshSchedules.h"

#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace quillbrook {

// One provider of the selected project, the one object that holds its state in the model: what
// the project shows (snapshot, loading, error), every project's refresh schedule, the request in
// flight (its task, identifier and whether the refresh loop started it) and whether a usable key
// is stored. Every setter emits `changed` with its part on every assignment, also when nothing
// changed. What only the channel's owner knows (whether the project holds the connection, how to
// read the provider again) comes through `Owner`, wired once. `ProviderView` is its read face.
class ProviderChannelState : public QObject {
    Q_OBJECT

public:
    enum class Part { snapshot, loading, error, schedules, key, disconnecting };
    Q_ENUM(Part)

    // What the owner answers for its channel: the model for GitHub and Vercel, the integrations
    // for the others.
    struct Owner {
        // The selected project holds this provider's connection.
        std::function<bool()> connected;
        // Reads the provider again; `automatically` when the refresh loop asks.
        std::function<void(bool automatically)> refresh;
        std::function<bool()> canRefresh;
        // Polled providers only: the selected project's schedule and its status line.
        std::function<RefreshSchedule()> schedule;
        std::function<std::string()> refreshStatus;
    };

    ProviderChannelState(KeychainStore::Provider provider, std::string schedulesKey)
        : m_provider(provider), m_schedulesKey(std::move(schedulesKey)) {}

    KeychainStore::Provider provider() const { return m_provider; }
    // The settings key the schedules are stored under.
    const std::string& schedulesKey() const { return m_schedulesKey; }

    bool loading() const { return m_loading; }
    void setLoading(bool value) { assign(m_loading, value, Part::loading); }
    const std::optional<std::string>& error() const { return m_error; }
    void setError(std::optional<std::string> value) { assign(m_error, std::move(value), Part::error); }
    const RefreshSchedules& schedules() const { return m_schedules; }
    // Announces; the owner stores the map.
    void setSchedules(RefreshSchedules value) { assign(m_schedules, std::move(value), Part::schedules); }
    // A project's schedule, or a fresh one.
    RefreshSchedule scheduleOf(const Uuid& project) const {
        const auto it = m_schedules.find(project);
        return it == m_schedules.end() ? RefreshSchedule{} : it->second;
    }
    // The sentence of a project's last failed refresh, kept until one of its requests succeeds:
    // a project selected again shows it while its retry is still waiting.
    std::optional<std::string> failureOf(const Uuid& project) const {
        const auto it = m_failures.find(project);
        return it == m_failures.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void rememberFailure(const Uuid& project, std::string text) { m_failures[project] = std::move(text); }
    void forgetFailure(const Uuid& project) { m_failures.erase(project); }
    // A key that can be sent is stored for the selected project (the cadence of a provider that
    // also reads without one depends on it).
    bool hasKey() const { return m_hasKey; }
    void setHasKey(bool value) { assign(m_hasKey, value, Part::key); }
    // The projects whose connection of this provider is being disconnected: their key is being
    // removed from the keyring, which may take until the keyring answers. A project is in it from
    // the press until the outcome is known, also while another project is selected meanwhile.
    bool disconnecting(const Uuid& project) const { return m_disconnecting.count(project) != 0; }
    void setDisconnecting(const Uuid& project, bool value) {
        if (value)
            m_disconnecting.insert(project);
        else
            m_disconnecting.erase(project);
        Q_EMIT changed(Part::disconnecting);
    }

    // Whether a snapshot is held, and when it was read.
    virtual bool hasSnapshot() const = 0;
    virtual std::optional<Date> fetchedAt() const = 0;

    void setOwner(Owner owner) { m_owner = std::move(owner); }
    bool connected() const { return m_owner.connected && m_owner.connected(); }
    void refresh(bool automatically) {
        if (m_owner.refresh)
            m_owner.refresh(automatically);
    }
    bool canRefresh() const { return m_owner.canRefresh && m_owner.canRefresh(); }
    // None for providers read on demand, which keep no schedule.
    std::optional<RefreshSchedule> schedule() const {
        return m_owner.schedule ? std::optional<RefreshSchedule>(m_owner.schedule()) : std::nullopt;
    }
    // Empty for providers read on demand.
    std::string refreshStatus() const {
        return m_owner.refreshStatus ? m_owner.refreshStatus() : std::string();
    }

    const Uuid& requestID() const { return m_requestID; }
    bool automaticRequest() const { return m_automaticRequest; }
    // Starts a request: cancels the one in flight, stamps a new identifier and returns the new
    // request's cancellation token.
    std::pair<Uuid, CancellationToken> begin(bool automatically) {
        if (m_task)
            m_task->cancel();
        m_requestID = Uuid::random();
        m_task = CancellationToken();
        m_automaticRequest = automatically;
        return {m_requestID, *m_task};
    }
    // The request has delivered its result: it no longer counts as automatic, so turning
    // automatic refresh off later cannot cancel a request the user starts after it.
    void finish() {
        m_automaticRequest = false;
        m_task.reset();
    }
    // Disowns and cancels the request in flight: whatever it delivers later is dropped.
    void disown() {
        m_requestID = Uuid::random();
        if (m_task)
            m_task->cancel();
        m_task.reset();
        m_automaticRequest = false;
    }

Q_SIGNALS:
    void changed(quillbrook::ProviderChannelState::Part part);

protected:
    template <typename T, typename V> void assign(T& member, V&& value, Part part) {
        member = std::forward<V>(value);
        Q_EMIT changed(part);
    }

private:
    KeychainStore::Provider m_provider;
    std::string m_schedulesKey;
    bool m_loading = false;
    std::optional<std::string> m_error;
    RefreshSchedules m_schedules;
    std::map<Uuid, std::string> m_failures;
    bool m_hasKey = false;
    std::set<Uuid> m_disconnecting;
    std::optional<CancellationToken> m_task;
    Uuid m_requestID = Uuid::random();
    bool m_automaticRequest = false;
    Owner m_owner;
};

// The channel of a provider whose reads end in `Snapshot`.
template <typename Snapshot> class ProviderChannel : public ProviderChannelState {
public:
    using ProviderChannelState::ProviderChannelState;

    const std::optional<Snapshot>& snapshot() const { return m_snapshot; }
    // Announces, then runs the observer with the value replaced.
    void setSnapshot(std::optional<Snapshot> value) {
        std::optional<Snapshot> previous = std::exchange(m_snapshot, std::move(value));
        Q_EMIT changed(Part::snapshot);
        if (observer)
            observer(previous);
    }

    bool hasSnapshot() const override { return m_snapshot.has_value(); }
    std::optional<Date> fetchedAt() const override {
        if (!m_snapshot)
            return std::nullopt;
        if constexpr (requires { m_snapshot->fetchedAt(); })
            return m_snapshot->fetchedAt();
        else
            return m_snapshot->fetchedAt;
    }

    // Runs after every assignment of the snapshot, also when it did not change; wired once by the
    // owner.
    std::function<void(const std::optional<Snapshot>& previous)> observer;

private:
    std::optional<Snapshot> m_snapshot;
};

} // namespace quillbrook
