// What a connect flow hands to `ModelCore::commitConnection` once every read has passed.
// Included by the model's connection files only.
#pragma once

#include "app/model/ModelCore.h"
#include "app/model/ProviderChannel.h"
#include "core/base/Uuid.h"
#include "core/state/ConnectionCheck.h"
#include "core/workspace/WorkspaceProject.h"

#include <functional>
#include <optional>
#include <string>

namespace quillbrook {

struct ModelCore::ConnectionCommit {
    // The channel whose request the flow holds; a newer request makes every later step stale.
    ProviderChannelState* channel = nullptr;
    Uuid requestID;
    // Where the key goes: the project's keyring account; an empty key removes the stored one.
    std::string account;
    std::string key;
    // The form whose drafts are cleared once the key is stored ("github", "vercel").
    std::string draftsPrefix;
    // The detail of the last step once everything is stored, already in the user's language.
    std::string storedDetail;
    // Sets the last step ("keychain") of the flow's checklist.
    std::function<void(ConnectionCheck::State, std::optional<std::string>)> mark;
    // Writes the connection into the selected project, and puts back what it replaced.
    std::function<void(WorkspaceProject&)> link;
    std::function<void(WorkspaceProject&)> unlink;
    // Whether a project holds a connection of this provider; a key without one is not kept.
    std::function<bool(const WorkspaceProject&)> linked;
    // The flow stopped: its verifying flag goes down.
    std::function<void()> stop;
    // Everything is stored: the schedule, the error text and the snapshot of the reads follow.
    std::function<void()> finish;
};

} // namespace quillbrook
