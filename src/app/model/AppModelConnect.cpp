// What the GitHub and Vercel connection flows share: the token rule and the writes that end a
// verified connection.
#include "app/model/AppModel.h"

#include "app/model/ConnectionCommit.h"
#include "app/model/KeychainStore.h"
#include "app/platform/Background.h"
#include "core/text/AppStrings.h"
#include "core/text/Whitespace.h"

namespace quillbrook {

std::optional<std::string> AppModel::tokenProblem(const std::string& token) const {
    if (containsWhitespace(trimWhitespace(token)))
        return AppStrings::text("The token cannot contain spaces or line breaks.", m_language);
    return std::nullopt;
}

void AppModel::commitConnection(std::shared_ptr<ConnectionCommit> commit) {
    using State = ConnectionCheck::State;
    // The storage text ends the flow wherever the workspace cannot take the connection: a link
    // that is not on disk is never reported as made.
    const auto storageFailed = [this, commit] {
        commit->mark(State::failed, AppStrings::text(m_storageError.value_or(kSaveFailedError), m_language));
        commit->stop();
    };
    if (m_storageError) {
        storageFailed();
        return;
    }
    commit->mark(State::running, std::nullopt);

    runInBackground(
        this, *m_keyringWorker,
        [keychain = m_keychain, provider = commit->channel->provider(), account = commit->account,
         key = commit->key] { keychain->save(key, provider, account); },
        [this, commit, storageFailed](Outcome<std::monostate> stored) {
            if (commit->channel->requestID() != commit->requestID)
                return;
            try {
                stored.get();
            } catch (const std::exception& error) {
                // The keyring store has logged the cause.
                commit->mark(State::failed, AppStrings::text(error.what(), m_language));
                commit->stop();
                return;
            }
            // The key is in the keyring: the typed form is no longer needed.
            clearDrafts(commit->draftsPrefix);
            if (m_storageError) {
                storageFailed();
                return;
            }
            m_workspace.updateSelected(commit->link);
            publish(Field::workspace);
            const auto unsaved = [this, commit, storageFailed] {
                if (commit->channel->requestID() != commit->requestID)
                    return;
                // Shown as it is on disk: without the link.
                m_workspace.updateSelected(commit->unlink);
                publish(Field::workspace);
                storageFailed();
            };
            const bool saving = saveWorkspaceAtOnce(
                [this, commit] {
                    if (commit->channel->requestID() != commit->requestID)
                        return;
                    commit->mark(State::passed, commit->storedDetail);
                    commit->finish();
                },
                unsaved);
            if (!saving)
                unsaved();
        });
}

} // namespace quillbrook
