#pragma once

#include "app/model/KeychainStore.h"
#include "core/base/Cancellation.h"
#include "core/base/Uuid.h"
#include "core/state/RefreshSchedules.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace quillbrook {

// One provider's state in the model: what the selected project shows (snapshot, loading, error),
// every project's refresh schedule, and the request in flight (its task, identifier and whether
// the refresh loop started it). The model wires `published` to its own fields once; every
// setter announces its part on every assignment.
class ProviderChannelState {
public:
    enum class Part { snapshot, loading, error, schedules };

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
    // Publishes; the model stores the map.
    void setSchedules(RefreshSchedules value) { assign(m_schedules, std::move(value), Part::schedules); }
    // A project's schedule, or a fresh one.
    RefreshSchedule scheduleOf(const Uuid& project) const {
        const auto it = m_schedules.find(project);
        return it == m_schedules.end() ? RefreshSchedule{} : it->second;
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

    // Wired once by the model.
    std::function<void(Part)> published;

protected:
    template <typename T, typename V> void assign(T& member, V&& value, Part part) {
        member = std::forward<V>(value);
        if (published)
            published(part);
    }

private:
    KeychainStore::Provider m_provider;
    std::string m_schedulesKey;
    bool m_loading = false;
    std::optional<std::string> m_error;
    RefreshSchedules m_schedules;
    std::optional<CancellationToken> m_task;
    Uuid m_requestID = Uuid::random();
    bool m_automaticRequest = false;
};

// The channel of a provider whose reads end in `Snapshot`.
template <typename Snapshot> class ProviderChannel : public ProviderChannelState {
public:
    using ProviderChannelState::ProviderChannelState;

    const std::optional<Snapshot>& snapshot() const { return m_snapshot; }
    // Publishes, then runs the observer with the value replaced.
    void setSnapshot(std::optional<Snapshot> value) {
        std::optional<Snapshot> previous = std::exchange(m_snapshot, std::move(value));
        if (published)
            published(Part::snapshot);
        if (observer)
            observer(previous);
    }

    // Runs after every assignment of the snapshot, also when it did not change; wired once by the
    // model.
    std::function<void(const std::optional<Snapshot>& previous)> observer;

private:
    std::optional<Snapshot> m_snapshot;
};

} // namespace quillbrook
