/*
 * Builds the data folder and the settings file path by one rule, applied to each on its own: the
 * XDG value first, then a folder below the home value, otherwise an exception.
 */
#include "app/platform/AppPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quillbrook {
namespace app_paths_detail {

std::filesystem::path underBase(const char* xdg, const char* xdgName, const char* home,
                                const char* homeRelative, const char* what) {
    // The first-character test also turns down an empty value. For the data folder, "data" with
    // home "/home/a" gives "/home/a/.local/share/Quillbrook".
    if (xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / AppPaths::kFolderName;
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / homeRelative / AppPaths::kFolderName;
    throw std::runtime_error(std::string("The folder for ") + what + " is unknown: neither " + xdgName +
                             " nor HOME is set to an absolute path.");
}

} // namespace app_paths_detail

AppPaths AppPaths::resolve(const char* xdgDataHome, const char* xdgConfigHome, const char* home) {
    AppPaths paths;
    paths.dataDirectory =
        app_paths_detail::underBase(xdgDataHome, "XDG_DATA_HOME", home, ".local/share", "your data");
    paths.settingsFile =
        app_paths_detail::underBase(xdgConfigHome, "XDG_CONFIG_HOME", home, ".config", "the settings") /
        "settings.json";
    return paths;
}

AppPaths AppPaths::fromEnvironment() {
    // An unset variable arrives as null, which underBase skips.
    return resolve(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

} // namespace quillbrook
