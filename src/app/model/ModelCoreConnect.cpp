// What the GitHub and Vercel connection flows share: the token rule and the writes that end a
// verified connection.
#include "app/model/ModelCore.h"

#include "app/model/ConnectionCommit.h"
#include "app/model/KeychainStore.h"
#include "app/model/KeyringOutcome.h"
#include "app/platform/Background.h"
#include "app/platform/LogCategories.h"
#include "core/integrations/IntegrationRules.h"
#include "core/text/AppStrings.h"
#include "core/text/Whitespace.h"

namespace quillbrook {

std::optional<std::string> ModelCore::tokenProblem(const std::string& token) const {
    if (containsWhitespace(trimWhitespace(token)))
        return AppStrings::text("The token cannot contain spaces or line breaks.", m_settings.language());
    return std::nullopt;
}

void ModelCore::commitConnection(std::shared_ptr<ConnectionCommit> commit) {
    using State = ConnectionCheck::State;
    // The storage text ends the flow wherever the workspace cannot take the connection: a link
    // that is not on disk is never reported as made.
    const auto storageFailed = [this, commit] {
        commit->mark(State::failed,
                     AppStrings::text(m_storageError.value_or(kSaveFailedError), m_settings.language()));
        commit->stop();
    };
    if (m_storageError) {
        storageFailed();
        return;
    }
    commit->mark(State::running, std::nullopt);

    // The worker remembers what the item held, so a save whose connection is not stored can be
    // taken back. The save may wait on an unlock prompt for as long as the user lets it.
    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, provider = commit->channel->provider(), account = commit->account,
         key = commit->key] { return saveRemembering(*keychain, provider, account, key); },
        [this, commit, storageFailed](Outcome<KeySave> outcome) {
            const KeySave saved = outcome.succeeded() ? *outcome.value : KeySave::failed();
            if (saved.failure) {
                // A keyring that did not answer may still store the key: once it answers, a key it
                // stored for this connection, which was not made, is taken back.
                if (saved.failure->unanswered() && saved.saving)
                    recheckKeyring(
                        [this, commit, previous = saved.previous](KeychainStore&) -> std::function<void()> {
                            return [this, commit, previous] { takeBackKey(commit, previous); };
                        });
                if (commit->channel->requestID() != commit->requestID)
                    return;
                // The keyring store has logged the cause; nothing was written.
                commit->mark(State::failed,
                             AppStrings::text(KeyringOutcome::sentence(KeyringOutcome::Action::saveKey,
                                                                       saved.failure->status()),
                                              m_settings.language()));
                commit->stop();
                return;
            }
            const std::optional<std::string> previous = saved.previous;
            // Judged now, against the request and the project it was started for: a project
            // switch, a disconnection or an erase while the save waited disowned it.
            if (commit->channel->requestID() != commit->requestID) {
                takeBackKey(commit, previous);
                return;
            }
            if (m_storageError) {
                takeBackKey(commit, previous);
                storageFailed();
                return;
            }
            m_workspace.updateSelected(commit->link);
            publish(Field::workspace);
            const auto unsaved = [this, commit, previous, storageFailed] {
                if (commit->channel->requestID() != commit->requestID)
                    return;
                // Shown as it is on disk: without the link, and with the key it goes with.
                m_workspace.updateSelected(commit->unlink);
                publish(Field::workspace);
                takeBackKey(commit, previous);
                storageFailed();
            };
            const bool saving = saveWorkspaceAtOnce(
                [this, commit] {
                    if (commit->channel->requestID() != commit->requestID)
                        return;
                    // Stored for good: the typed form is no longer needed. A failed save keeps it.
                    clearDrafts(commit->draftsPrefix);
                    forgetConnectionMasks();
                    commit->mark(State::passed, commit->storedDetail);
                    commit->finish();
                },
                unsaved);
            if (!saving)
                unsaved();
        });
}

ModelCore::KeySave ModelCore::saveRemembering(KeychainStore& keychain, KeychainStore::Provider provider,
                                              const std::string& account, const std::string& key) {
    KeySave saved;
    try {
        saved.previous = keychain.read(provider, account, true);
        saved.saving = true;
        keychain.save(key, provider, account);
    } catch (const KeychainStore::Failure& failure) {
        saved.failure = failure;
    }
    return saved;
}

void ModelCore::takeBackKey(const std::shared_ptr<ConnectionCommit>& commit,
                            const std::optional<std::string>& previous) {
    // The item goes back to what it held, unless its project no longer holds a connection of
    // this provider (disconnected, removed or erased meanwhile): then it goes altogether.
    bool keep = false;
    for (const WorkspaceProject& project : m_workspace.projects())
        if (project.credentialAccount() == commit->account)
            keep = commit->linked(project);
    const std::string restored = keep ? previous.value_or(std::string()) : std::string();
    const std::optional<std::string> written =
        commit->key.empty() ? std::nullopt : std::optional<std::string>(commit->key);
    if (restored.empty() ? !written : (written == restored))
        return;
    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, provider = commit->channel->provider(), account = commit->account, written,
         restored] {
            // A later save of the same item (a newer connection) is left alone.
            if (keychain->read(provider, account, true) != written)
                return;
            keychain->save(restored, provider, account);
        },
        [provider = commit->channel->provider()](Outcome<std::monostate> undone) {
            if (!undone.succeeded())
                qCWarning(logKeyring).noquote()
                    << "A key saved for a connection that was not stored could not be taken back from"
                    << QString::fromStdString(KeychainStore::rawValue(provider));
        });
}

void ModelCore::disconnectPolled(ProviderChannelState& channel, std::function<void(const Uuid&)> forget,
                                 DisconnectionDone done) {
    const WorkspaceProject& project = selectedProject();
    const Uuid projectID = project.id();
    if (channel.disconnecting(projectID))
        return;
    channel.setDisconnecting(projectID, true);
    // Removing never unlocks the keyring, so it cannot wait on a prompt; it may wait on a keyring
    // that does not answer, on the keyring worker.
    const auto removed = [this, &channel, projectID, forget = std::move(forget),
                          done](const std::optional<KeychainStore::Failure>& failure) {
        channel.setDisconnecting(projectID, false);
        std::optional<std::string> sentence;
        if (failure)
            sentence = KeyringOutcome::sentence(KeyringOutcome::Action::disconnect, failure->status());
        if (!failure)
            forget(projectID);
        else if (projectID == m_workspace.selectedID())
            channel.setError(sentence);
        if (done)
            done(sentence);
    };
    // The key is still there once the keyring answers: its failure goes, the connection stays.
    const auto kept = [this, &channel, projectID] {
        if (projectID == m_workspace.selectedID() && channel.error() &&
            *channel.error() ==
                KeyringOutcome::sentence(KeyringOutcome::Action::disconnect, SecretStatus::kServiceFailure))
            channel.setError(std::nullopt);
    };
    removeConnectionKey(channel.provider(), project.credentialAccount(), removed, kept);
}

void ModelCore::removeConnectionKey(KeychainStore::Provider provider, const std::string& account,
                                    std::function<void(const std::optional<KeychainStore::Failure>&)> removed,
                                    std::function<void()> kept) {
    removeKeys({{provider, account}}, [this, provider, account, removed,
                                       kept](const std::optional<KeychainStore::Failure>& failure) {
        removed(failure);
        if (!failure || !failure->unanswered())
            return;
        recheckKeyring([provider, account, removed, kept](KeychainStore& keychain) -> std::function<void()> {
            if (keychain.read(provider, account, false))
                return kept;
            return [removed] { removed(std::nullopt); };
        });
    });
}

void ModelCore::recheckKeyring(std::function<std::function<void()>(KeychainStore&)> read) {
    std::weak_ptr<bool> alive = m_alive;
    m_scheduler.schedule(KeyringOutcome::kRecheckSeconds, [this, alive, read = std::move(read)] {
        if (alive.expired() || !*alive.lock())
            return;
        runInBackground(
            this, *m_keyringWorker,
            [keychain = m_keychain, read]() -> std::function<void()> {
                // A keyring still silent is not waited on: the store refuses at once.
                if (!keychain->answers())
                    throw KeychainStore::Failure(SecretStatus::kServiceFailure);
                return read(*keychain);
            },
            [this, read](Outcome<std::function<void()>> settled) {
                try {
                    settled.get();
                } catch (const KeychainStore::Failure& failure) {
                    if (failure.unanswered())
                        recheckKeyring(read);
                    return;
                } catch (const std::exception& error) {
                    qCWarning(logKeyring).noquote() << "The keyring could not be read again:" << error.what();
                    return;
                }
                if (*settled.value)
                    (*settled.value)();
            });
    });
}

void ModelCore::removeKeys(std::vector<KeyRemoval> removals,
                           std::function<void(const std::optional<KeychainStore::Failure>& failure)> done) {
    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, removals = std::move(removals)] {
            for (const KeyRemoval& removal : removals) {
                if (removal.account)
                    keychain->remove(removal.provider, *removal.account);
                else
                    keychain->removeEveryAccount(removal.provider);
            }
        },
        [done = std::move(done)](Outcome<std::monostate> removed) {
            std::optional<KeychainStore::Failure> failure;
            try {
                removed.get();
            } catch (const KeychainStore::Failure& error) {
                failure = error;
            } catch (const std::exception& error) {
                qCWarning(logKeyring).noquote() << "Removing keys failed:" << error.what();
                failure = KeychainStore::Failure(SecretStatus::kServiceFailure);
            }
            done(failure);
        });
}

ModelCore::AccountKeysRemoval ModelCore::removeAccountKeys(KeychainStore& keychain,
                                                           const std::string& account) {
    AccountKeysRemoval removal;
    try {
        // A silent read never unlocks anything: a locked key fails here, and every key is still
        // where it was.
        for (const KeychainStore::Provider provider : KeychainStore::allCases())
            if (std::optional<std::string> key = keychain.read(provider, account, false))
                removal.read[provider] = std::move(*key);
        removal.removing = true;
        for (const KeychainStore::Provider provider : KeychainStore::allCases()) {
            keychain.remove(provider, account);
            const auto key = removal.read.find(provider);
            if (key != removal.read.end())
                removal.removed.insert(*key);
        }
    } catch (const KeychainStore::Failure& failure) {
        removal.failure = failure;
        // A keyring that stopped answering is not asked again (what it did is read once it
        // answers); one that answered takes back what went, so the project keeps every
        // connection it had.
        if (!failure.unanswered())
            for (const auto& [provider, key] : removal.removed) {
                try {
                    keychain.save(key, provider, account);
                } catch (const KeychainStore::Failure&) {
                    qCWarning(logKeyring).noquote()
                        << "A key could not be put back into"
                        << QString::fromStdString(KeychainStore::rawValue(provider));
                }
            }
    }
    return removal;
}

void ModelCore::restoreKeys(std::map<KeychainStore::Provider, std::string> keys, const std::string& account) {
    if (keys.empty())
        return;
    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, keys = std::move(keys), account] {
            for (const auto& [provider, key] : keys)
                keychain->save(key, provider, account);
        },
        [](Outcome<std::monostate> restored) {
            if (!restored.succeeded())
                qCWarning(logKeyring).noquote() << "The keys of a project whose removal was not stored could "
                                                   "not all be put back";
        });
}

std::optional<std::string> ModelCore::connectionMask(KeychainStore::Provider provider) {
    if (provider != KeychainStore::Provider::github && provider != KeychainStore::Provider::vercel)
        return std::nullopt;
    ConnectFlow& flow = provider == KeychainStore::Provider::github ? static_cast<ConnectFlow&>(m_githubFlow)
                                                                    : static_cast<ConnectFlow&>(m_vercelFlow);
    if (flow.mask().state != ConnectFlow::Mask::State::unknown)
        return flow.mask().text;
    flow.markMaskReading();
    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, provider, account = selectedProject().credentialAccount()] {
            return keychain->read(provider, account, true);
        },
        [&flow, generation = flow.maskGeneration()](Outcome<std::optional<std::string>> read) {
            if (generation != flow.maskGeneration())
                return;
            // A key that cannot be read shows as none; the keyring store has logged why.
            flow.setMask(read.succeeded() ? maskedKey(*read.value) : std::optional<std::string>());
        });
    return std::nullopt;
}

void ModelCore::forgetConnectionMasks() {
    // A read in flight is dropped with its flow's generation, so both are read again.
    m_githubFlow.forgetMask();
    m_vercelFlow.forgetMask();
}

} // namespace quillbrook
