#include "core/workspace/WorkspaceStore.h"

#include "core/base/AtomicFile.h"
#include "core/base/FileRead.h"
#include "core/base/Sha256.h"
#include "core/base/Uuid.h"

#include <string_view>
#include <system_error>
#include <vector>

namespace quillbrook {
namespace workspace_store_detail {

constexpr const char* kWorkspaceFileName = "workspace.json";
constexpr const char* kWorkspaceBackupName = "workspace.backup.json";
constexpr std::string_view kWorkspaceRecoveryPrefix = "workspace.recovery-";
constexpr std::string_view kWorkspaceRecoverySuffix = ".json";

bool isRecoveryCopyName(std::string_view name) {
    return name.size() >= kWorkspaceRecoveryPrefix.size() + kWorkspaceRecoverySuffix.size() &&
           name.starts_with(kWorkspaceRecoveryPrefix) && name.ends_with(kWorkspaceRecoverySuffix);
}

// A temporary file that an atomic write of one of our files left behind when it was cut off
// (".workspace.json.quillbrook-partial-XXXXXX" and the like): it holds workspace data too.
bool isAtomicWriteTargetOfOurs(std::string_view target) {
    return target == kWorkspaceFileName || target == kWorkspaceBackupName || isRecoveryCopyName(target);
}

bool isInterruptedWriteName(std::string_view name) {
    const std::optional<std::string_view> target = atomicWriteTarget(name);
    return target && isAtomicWriteTargetOfOurs(*target);
}

bool isWorkspaceFileName(std::string_view name) {
    return name == kWorkspaceFileName || name == kWorkspaceBackupName || isRecoveryCopyName(name) ||
           isInterruptedWriteName(name);
}

// Whether `path` exists; when that cannot be told, true, so that the read that follows reports why.
bool pathMayExist(const std::filesystem::path& path) {
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    return exists || error;
}

std::string readWorkspaceBytes(const std::filesystem::path& path) {
    // One byte over the cap is enough for decode to refuse the file.
    return readRegularFile(path, Workspace::maxDocumentBytes);
}

} // namespace workspace_store_detail

WorkspaceStore::WorkspaceStore(std::filesystem::path directory)
    : m_directory(std::move(directory)), m_verified(std::make_shared<Verified>()) {}

bool WorkspaceStore::isVerified(const std::string& digest) const {
    std::lock_guard<std::mutex> guard(m_verified->lock);
    return !m_verified->digest.empty() && m_verified->digest == digest;
}

void WorkspaceStore::rememberVerified(std::string digest) const {
    std::lock_guard<std::mutex> guard(m_verified->lock);
    m_verified->digest = std::move(digest);
}

std::filesystem::path WorkspaceStore::file() const {
    return m_directory / workspace_store_detail::kWorkspaceFileName;
}

std::filesystem::path WorkspaceStore::backup() const {
    return m_directory / workspace_store_detail::kWorkspaceBackupName;
}

bool WorkspaceStore::exists() const {
    // Something that cannot even be looked at (a loop of links, a folder without access) is there
    // all the same: it is read, and its failure told, rather than taken for a first start.
    return workspace_store_detail::pathMayExist(file());
}

Workspace WorkspaceStore::load() const {
    const std::string bytes = workspace_store_detail::readWorkspaceBytes(file());
    Workspace workspace = Workspace::decode(bytes);
    rememberVerified(sha256Hex(bytes));
    return workspace;
}

void WorkspaceStore::save(const Workspace& workspace) const {
    const std::string bytes = workspace.encode();
    // What cannot be read back is never written.
    Workspace::decode(bytes);
    ensurePrivateDirectory(m_directory);
    if (workspace_store_detail::pathMayExist(file())) {
        // The current file becomes the backup only when it reads. Bytes this store already
        // decoded (usually the ones its last save wrote) are known to; anything else is decoded.
        const std::string current = workspace_store_detail::readWorkspaceBytes(file());
        if (!isVerified(sha256Hex(current)))
            Workspace::decode(current);
        writeFileAtomically(backup(), current);
    }
    std::string digest = sha256Hex(bytes);
    // Until the new file is in place, nothing is known of what the current file holds.
    rememberVerified({});
    writeFileAtomically(file(), bytes);
    rememberVerified(std::move(digest));
}

Workspace WorkspaceStore::restoreBackup() const {
    using namespace workspace_store_detail;
    const std::string bytes = readWorkspaceBytes(backup());
    Workspace workspace = Workspace::decode(bytes);
    if (pathMayExist(file())) {
        const std::string recoveryName = std::string(kWorkspaceRecoveryPrefix) + Uuid::random().text() +
                                         std::string(kWorkspaceRecoverySuffix);
        // Through a temporary, as every other write: a copy cut off by a kill or a full disk never
        // stands under the name of a whole one.
        copyFileAtomically(file(), m_directory / recoveryName);
    }
    rememberVerified({});
    writeFileAtomically(file(), bytes);
    rememberVerified(sha256Hex(bytes));
    return workspace;
}

std::size_t WorkspaceStore::removeInterruptedWrites() const {
    // A file kept as a link is written where the link leads, and so are its temporaries.
    return quillbrook::removeInterruptedWrites(m_directory,
                                               workspace_store_detail::isAtomicWriteTargetOfOurs) +
           removeInterruptedWritesThroughLink(file()) + removeInterruptedWritesThroughLink(backup());
}

void WorkspaceStore::erase() const {
    std::error_code error;
    if (!std::filesystem::exists(m_directory, error) && !error)
        return;
    std::vector<std::filesystem::path> doomed;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(m_directory)) {
        if (workspace_store_detail::isWorkspaceFileName(entry.path().filename().string()))
            doomed.push_back(entry.path());
    }
    for (const std::filesystem::path& path : doomed) {
        // A file kept as a link holds its data where the link leads: that file goes, and the link
        // stays, as the user made it (the next save writes there again). A link that leads to no
        // file, or into a loop, holds nothing of ours and goes itself.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path))) {
            std::filesystem::path target;
            try {
                target = finalLinkTarget(path);
            } catch (const std::system_error&) {
            }
            std::error_code unseen;
            if (!target.empty() &&
                std::filesystem::is_regular_file(std::filesystem::symlink_status(target, unseen))) {
                std::filesystem::remove(target);
                continue;
            }
        }
        std::filesystem::remove(path);
    }
}

} // namespace quillbrook
