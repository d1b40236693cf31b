// The one refresh path of a provider channel: read the key (on the keyring worker), check it,
// fetch (on the network pool), then fold the result into the channel on the GUI thread.
// Included by the model's provider files only.
#pragma once

#include "app/model/KeychainStore.h"
#include "app/model/ModelCore.h"
#include "app/model/ProviderChannel.h"
#include "app/model/ProviderFailure.h"
#include "app/platform/Background.h"
#include "app/platform/LogCategories.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace quillbrook {

// What differs between providers on the refresh path.
template <typename Snapshot> struct ProviderRefreshRoad {
    // The keyring account to read; an empty provider means "read no key".
    std::string account;
    // On the GUI thread, with the key as read: throws the provider's own error for a key or a
    // stored setting that cannot be used, which stops the refresh until the user acts.
    std::function<void(const std::optional<std::string>& key)> prepare;
    // Off the GUI thread: the read itself.
    std::function<Snapshot(const std::optional<std::string>& key, const CancellationToken& cancellation)>
        fetch;
    // Off the GUI thread, after the read: the pause the provider announced for this key.
    std::function<std::optional<Date>(const std::optional<std::string>& key)> retryDate;
    // On the GUI thread: the sentence of a failure and whether the user must act.
    std::function<ProviderFailure(const std::exception_ptr& error)> describe;
    // On the GUI thread, for a snapshot that arrived: stamps it, and says whether it still counts
    // as a failed refresh (nothing: a success; else whether that failure needs the user).
    std::function<std::optional<bool>(Snapshot& snapshot, Date finished)> settle;
};

template <typename Snapshot>
void ModelCore::startProviderRefresh(ProviderChannel<Snapshot>& channel, ProviderRefreshRoad<Snapshot> road,
                                     bool automatically) {
    if (channel.loading() || m_refreshSuspended || m_storageError ||
        !channel.scheduleOf(selectedProject().id()).allowsManualRefresh(currentTime()))
        return;

    const auto [requestID, cancellation] = channel.begin(automatically);
    channel.setLoading(true);
    channel.setError(std::nullopt);

    // Every ending of a request that still owns the channel goes through `endRefresh`, which
    // clears the loading flag; a request that no longer owns the channel leaves the flag to
    // whoever disowned it (a newer request, a cancellation, a project switch).
    auto shared = std::make_shared<ProviderRefreshRoad<Snapshot>>(std::move(road));
    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, provider = channel.provider(), account = shared->account,
         interactive = !automatically] { return keychain->read(provider, account, interactive); },
        [this, &channel, shared, requestID, cancellation](Outcome<std::optional<std::string>> read) {
            if (channel.requestID() != requestID)
                return;
            std::optional<std::string> key;
            try {
                key = read.get();
                shared->prepare(key);
            } catch (const KeychainStore::Failure& failure) {
                // A keyring that did not answer is no key the user must mend: the provider is read
                // again once it answers.
                endRefresh(channel, std::nullopt, ProviderFailure{failure.what(), !failure.unanswered()});
                if (failure.unanswered())
                    refreshOnceKeyringAnswers(channel);
                return;
            } catch (const std::exception& error) {
                // An unreadable key, or one that cannot be sent, waits for the user.
                endRefresh(channel, std::nullopt, ProviderFailure{error.what(), true});
                return;
            }

            struct Fetched {
                std::optional<Snapshot> snapshot;
                std::exception_ptr error;
                std::optional<Date> retryDate;
            };
            runInBackground(
                this, *m_networkPool,
                [shared, key, cancellation] {
                    Fetched fetched;
                    try {
                        fetched.snapshot = shared->fetch(key, cancellation);
                    } catch (...) {
                        fetched.error = std::current_exception();
                    }
                    fetched.retryDate = shared->retryDate(key);
                    return fetched;
                },
                [this, &channel, shared, requestID](Outcome<Fetched> outcome) {
                    if (channel.requestID() != requestID)
                        return;
                    if (!outcome.succeeded()) {
                        endRefresh(channel, std::nullopt, shared->describe(outcome.error));
                        return;
                    }
                    Fetched& fetched = *outcome.value;
                    if (!fetched.snapshot) {
                        endRefresh(channel, fetched.retryDate, shared->describe(fetched.error));
                        return;
                    }
                    const std::optional<bool> partialFailure =
                        shared->settle(*fetched.snapshot, currentTime());
                    channel.setSnapshot(std::move(fetched.snapshot));
                    endRefresh(channel, fetched.retryDate, std::nullopt, partialFailure);
                });
        });
}

} // namespace quillbrook
