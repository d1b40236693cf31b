/*
 * Resolves the data folder and the settings file from given values for the two XDG variables and
 * HOME, so the process environment plays no part. A table covers the paths that work, and a helper
 * turns the exception for missing folders into text.
 */
#include "app/platform/AppPaths.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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
    // What is missing is named: the start prints it.
    const auto failure = [](const char* data, const char* config, const char* home) {
        try {
            AppPaths::resolve(data, config, home);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // Both folders are unknown here, and the one reported is the data folder.
    EXPECT_EQ(
        failure(nullptr, nullptr, nullptr),
        "The folder for your data is unknown: neither XDG_DATA_HOME nor HOME is set to an absolute path.");
    // The data folder resolves on its own, so the error is about the settings. A relative HOME
    // counts as not set.
    EXPECT_EQ(
        failure("/xdg/data", nullptr, "relative-home"),
        "The folder for the settings is unknown: neither XDG_CONFIG_HOME nor HOME is set to an absolute "
        "path.");
}

} // namespace
} // namespace quillbrook
