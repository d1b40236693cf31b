#include "app/platform/AppPaths.h"

#include <cstdlib>
#include <stdexcept>

namespace quillbrook {
namespace app_paths_detail {

std::filesystem::path underBase(const char* xdg, const char* home, const char* homeRelative) {
    if (xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / AppPaths::kFolderName;
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / homeRelative / AppPaths::kFolderName;
    throw std::runtime_error(
        "The folder for your data is unknown: neither the XDG folders nor HOME are set.");
}

} // namespace app_paths_detail

AppPaths AppPaths::resolve(const char* xdgDataHome, const char* xdgConfigHome, const char* home) {
    AppPaths paths;
    paths.dataDirectory = app_paths_detail::underBase(xdgDataHome, home, ".local/share");
    paths.settingsFile = app_paths_detail::underBase(xdgConfigHome, home, ".config") / "settings.json";
    return paths;
}

AppPaths AppPaths::fromEnvironment() {
    return resolve(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

} // namespace quillbrook
