#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quillbrook {

// The system's folder and file panels, shown without blocking. Each calls `done` exactly once, on the GUI
// thread, with the chosen path, or with nothing when the user cancelled.
class FolderDialogs {
public:
    using Done = std::function<void(std::optional<std::filesystem::path>)>;

    virtual ~FolderDialogs() = default;
    // An open panel for one existing folder (folders may be created in it), prompt "Use this folder".
    virtual void chooseExistingFolder(Done done) = 0;
    // A save panel naming a new folder, pre-filled with `suggestedName`, prompt "Create folder".
    virtual void chooseNewFolder(const std::string& suggestedName, Done done) = 0;
    // A save panel for a JSON file, pre-filled with `suggestedName`; only JSON files are offered.
    virtual void chooseJsonFileToSave(const std::string& suggestedName, Done done) = 0;
    // An open panel for one existing JSON file; only JSON files are offered.
    virtual void chooseJsonFileToOpen(Done done) = 0;
};

} // namespace quillbrook
