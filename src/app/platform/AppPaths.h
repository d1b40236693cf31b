#pragma once

#include <filesystem>

namespace quillbrook {

// Where the application keeps its files, resolved once from the desktop's environment; the
// core takes these paths and never reads the environment itself.
struct AppPaths {
    static constexpr const char* kFolderName = "Quillbrook";

    // "Quillbrook" in $XDG_DATA_HOME, or in ~/.local/share when that is unset or not absolute:
    // the workspace, its backup and recovery copies.
    std::filesystem::path dataDirectory;
    // "Quillbrook/settings.json" in $XDG_CONFIG_HOME, or in ~/.config likewise.
    std::filesystem::path settingsFile;

    // From the process environment. Throws std::runtime_error when neither the XDG folder nor an
    // absolute $HOME is known (the data would otherwise land in an unknown place).
    static AppPaths fromEnvironment();
    // The same rule over given values (any may be null).
    static AppPaths resolve(const char* xdgDataHome, const char* xdgConfigHome, const char* home);
};

} // namespace quillbrook
