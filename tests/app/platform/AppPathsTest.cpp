#include "app/platform/AppPaths.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quillbrook {
namespace {

namespace fs = std::filesystem;

TEST(AppPathsTest, FollowsTheXdgFoldersWithHomeAsFallback) {
    struct Case {
        const char* data;
        const char* config;
        const char* home;
        fs::path dataDirectory;
        fs::path settingsFile;
    };
    for (const Case& c : {
             Case{"/xdg/data", "/xdg/config", "/home/me", "/xdg/data/Quillbrook",
                  "/xdg/config/Quillbrook/settings.json"},
             Case{nullptr, nullptr, "/home/me", "/home/me/.local/share/Quillbrook",
                  "/home/me/.config/Quillbrook/settings.json"},
             // Relative or empty XDG values are ignored, as the base directory rules say.
             Case{"relative/data", "", "/home/me", "/home/me/.local/share/Quillbrook",
                  "/home/me/.config/Quillbrook/settings.json"},
         }) {
        const AppPaths paths = AppPaths::resolve(c.data, c.config, c.home);
        EXPECT_EQ(paths.dataDirectory, c.dataDirectory);
        EXPECT_EQ(paths.settingsFile, c.settingsFile);
    }
    EXPECT_THROW(AppPaths::resolve(nullptr, nullptr, nullptr), std::runtime_error);
    EXPECT_THROW(AppPaths::resolve(nullptr, "/xdg/config", "relative-home"), std::runtime_error);
}

} // namespace
} // namespace quillbrook
