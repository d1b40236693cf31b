#include "gui/pages/deployments/EmbeddedSiteLoader.h"
#include "support/Files.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <filesystem>

namespace quillbrook {
namespace embedded_site_loader_test {

std::string lines(const QStringList& paths) {
    return paths.join(QLatin1Char('\n')).toStdString();
}

// Where each kind of program looks for the web view module, in a tree laid out as a build and an
// install are: a build folder with the application at its top and tests below it, a folder whose
// name begins like the build folder's, an install prefix and a copy anywhere else.
TEST(EmbeddedSiteLoaderTest, EachProgramLooksOnlyWhereItWasBuiltOrInstalled) {
    test::TemporaryFolder root;
    const auto folder = [&root](const char* relative) {
        std::filesystem::create_directories(root.path() / relative);
        return QString::fromStdString((root.path() / relative).string());
    };
    const QString build = folder("build/release");
    const QString tests = folder("build/release/tests");
    const QString lookalike = folder("build/release-old");
    const QString installedPrograms = folder("prefix/bin");
    const QString elsewhere = folder("downloads");
    std::filesystem::create_directory_symlink(root.path() / "build/release", root.path() / "linked-build");
    const QString linked = QString::fromStdString((root.path() / "linked-build").string());

    EmbeddedSiteLoader::Places places;
    places.moduleName = QStringLiteral("libquillbrook_webengine.so");
    places.relativeFolder = QStringLiteral("lib/quillbrook");
    places.installed = QStringLiteral("/usr/local/lib/quillbrook/libquillbrook_webengine.so");
    places.built = build + QStringLiteral("/libquillbrook_webengine.so");
    places.buildRoot = build;
    const auto besideProgram = [&root](const char* prefix) {
        return QString::fromStdString(
            (root.path() / prefix / "lib/quillbrook/libquillbrook_webengine.so").string());
    };

    struct Case {
        const char* program;
        QString folder;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // The application as `scripts/run` starts it, at the top of the build folder.
        {"the application at the build folder's top", build, {places.built}},
        {"a test below the build folder", tests, {places.built}},
        {"the build folder reached through a link", linked, {places.built}},
        {"the build folder written with a trailing slash", build + QLatin1Char('/'), {places.built}},
        {"a folder whose name begins like the build folder's",
         lookalike,
         {QString::fromStdString((root.path() / "build/lib/quillbrook/libquillbrook_webengine.so").string()),
          places.installed}},
        {"an installed copy", installedPrograms, {besideProgram("prefix"), places.installed}},
        {"a copy anywhere else", elsewhere, {besideProgram(""), places.installed}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(lines(EmbeddedSiteLoader::candidates(row.folder, places)), lines(row.expected))
            << row.program;

    // A build folder that is gone admits no program as its own.
    EmbeddedSiteLoader::Places gone = places;
    gone.buildRoot = QString::fromStdString((root.path() / "missing").string());
    EXPECT_FALSE(EmbeddedSiteLoader::candidates(build, gone).contains(places.built));
}

// The application this build makes, in the folder the build puts it: it opens the module the
// build made, which is there.
TEST(EmbeddedSiteLoaderTest, TheBuiltApplicationFindsTheModuleBuiltWithIt) {
    const QString application = QFileInfo(QStringLiteral(QB_APPLICATION_EXECUTABLE)).absolutePath();
    const QStringList candidates = EmbeddedSiteLoader::candidates(application);
    ASSERT_EQ(lines(candidates), QB_WEBENGINE_MODULE);
    EXPECT_TRUE(QFileInfo(candidates.front()).isFile()) << candidates.front().toStdString();
}

} // namespace embedded_site_loader_test
} // namespace quillbrook
