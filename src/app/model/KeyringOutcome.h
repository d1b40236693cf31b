#pragma once

#include <cstdint>
#include <string>

namespace quillbrook {

// What an action that waits on the keyring says when the keyring did not do what was asked: one
// sentence per action and per what the keyring did (no answer, locked, refused), keys of the text
// tables without the keyring's status code, which goes to the log. A keyring that did not answer
// may still carry out the call later: the model reads it again every `kRecheckSeconds` until it
// answers, then says what is true (`ModelCore::recheckKeyring`).
class KeyringOutcome {
public:
    enum class Action {
        disconnect,
        removeProject,
        saveKey,
    };

    static constexpr double kRecheckSeconds = 5;

    static constexpr const char* kDisconnectUnanswered =
        "Not disconnected: the system keyring did not answer. Quillbrook checks again once it does.";
    static constexpr const char* kDisconnectLocked =
        "Not disconnected: the system keyring is locked. Unlock it and try again.";
    static constexpr const char* kDisconnectRefused =
        "Not disconnected: the system keyring refused to delete the key. Try again.";
    static constexpr const char* kRemoveUnanswered = "The project was not removed: the system keyring did "
                                                     "not answer. Quillbrook checks again once it does.";
    static constexpr const char* kRemoveLocked =
        "The project was not removed: the system keyring is locked. Unlock it and try again.";
    static constexpr const char* kRemoveRefused =
        "The project was not removed: the system keyring refused to delete its keys. Try again.";
    static constexpr const char* kSaveUnanswered =
        "The key was not saved: the system keyring did not answer.";
    static constexpr const char* kSaveLocked =
        "The key was not saved: the system keyring is locked. Unlock it and try again.";
    static constexpr const char* kSaveRefused =
        "The key was not saved: the system keyring refused it. Try again.";

    // The sentence of `action` failed with the keyring's `status`.
    static std::string sentence(Action action, std::int32_t status);
    // The keyring's part of an action's sentence ("The system keyring is locked. …"), for a
    // message that names the action itself; any other sentence stands as it is.
    static std::string reason(const std::string& sentence);
};

} // namespace quillbrook
