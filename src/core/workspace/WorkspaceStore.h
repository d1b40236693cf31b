#pragma once

#include "core/workspace/Workspace.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace quillbrook {

// The only writer of the workspace file. Keeps the workspace as "workspace.json" in a folder of
// its own, the file that was current before the last save as "workspace.backup.json", and a
// "workspace.recovery-<UUID>.json" copy of the current file each time the backup is restored.
// A current file that cannot be read is never overwritten and never becomes the backup; every
// write is atomic. Failures are the file system's own (std::system_error) or
// those of Workspace::decode, passed on unchanged.
//
// A store remembers the digest of the last file content it decoded or wrote, so that a save over
// the file it wrote itself does not decode that file a second time; copies of a store share it.
class WorkspaceStore {
public:
    // A store for this folder (the application's comes from its platform layer); touches no file.
    explicit WorkspaceStore(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return m_directory; }
    std::filesystem::path file() const;
    std::filesystem::path backup() const;
    // Whether "workspace.json" exists, or something stands there that cannot be looked at (a
    // loop of links); a link to nothing is no file.
    bool exists() const;

    // The current workspace.
    Workspace load() const;
    // Makes `workspace` current. Nothing is written when it breaks a limit (invalidArchive, the
    // folder is not even created) or when the current file does not read back. Otherwise the
    // current file first becomes the backup, then the new workspace the current file.
    void save(const Workspace& workspace) const;
    // Makes the backup current and returns it; the current file, if any, is first copied aside
    // as a recovery copy. Nothing changes when the backup is missing or does not read.
    Workspace restoreBackup() const;
    // Deletes the temporary files that writes cut off before their rename left in the folder
    // (".workspace.json.quillbrook-partial-Ab12Cd", …; hidden, and as large as the workspace), by
    // their exact name only. Call it before any save of this process can run. Returns how many
    // went; a file that cannot be deleted stays, and a missing folder is fine.
    std::size_t removeInterruptedWrites() const;
    // Deletes the current file, the backup and every recovery copy, stopping at the first that
    // cannot be deleted. A missing folder is fine; other files and the folder stay.
    void erase() const;

private:
    struct Verified {
        std::mutex lock;
        std::string digest; // SHA-256 of bytes known to decode
    };
    bool isVerified(const std::string& digest) const;
    void rememberVerified(std::string digest) const;

    std::filesystem::path m_directory;
    std::shared_ptr<Verified> m_verified;
};

} // namespace quillbrook
