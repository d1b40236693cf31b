/*
 * Turns a failed keyring status into the sentence for the action that met it, and `reason()` turns
 * that sentence back into the keyring's own part.
 */
#include "app/model/KeyringOutcome.h"

#include "app/model/KeychainStore.h"
#include "app/platform/SecretBackend.h"

namespace quillbrook {

std::string KeyringOutcome::sentence(Action action, std::int32_t status) {
    const bool unanswered = status == SecretStatus::kServiceFailure;
    const bool locked = status == SecretStatus::kInteractionNotAllowed;
    switch (action) {
    case Action::disconnect:
        return unanswered ? kDisconnectUnanswered : locked ? kDisconnectLocked : kDisconnectRefused;
    case Action::removeProject:
        return unanswered ? kRemoveUnanswered : locked ? kRemoveLocked : kRemoveRefused;
    case Action::saveKey:
        return unanswered ? kSaveUnanswered : locked ? kSaveLocked : kSaveRefused;
    }
    return kDisconnectRefused;
}

std::string KeyringOutcome::reason(const std::string& sentence) {
    // Any status other than the two named reads as a refusal.
    constexpr std::int32_t kRefused = SecretStatus::kItemNotFound;
    // Finds the sentence by building all nine and comparing. `kSaveLocked`, for example, matches
    // at saveKey with `kInteractionNotAllowed` and gives `kLockedSentence`. The sentences must
    // therefore stay distinct across statuses, or the first match would name the wrong reason.
    for (const Action action : {Action::disconnect, Action::removeProject, Action::saveKey})
        for (const std::int32_t status :
             {SecretStatus::kServiceFailure, SecretStatus::kInteractionNotAllowed, kRefused})
            if (KeyringOutcome::sentence(action, status) == sentence)
                return KeychainStore::Failure(status).what();
    return sentence;
}

} // namespace quillbrook
