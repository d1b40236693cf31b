#include "gui/pages/deployments/EmbeddedSiteLoader.h"

#include "app/platform/LogCategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace quillbrook {
namespace embedded_site_loader_detail {

CreateEmbeddedSite& factory() {
    static CreateEmbeddedSite created = [] {
        const CreateEmbeddedSite function =
            EmbeddedSiteLoader::open(EmbeddedSiteLoader::candidates(QCoreApplication::applicationDirPath()));
        if (!function)
            qCWarning(logPlatform) << "the web view module is not installed";
        return function;
    }();
    return created;
}

bool& loaded() {
    static bool value = false;
    return value;
}

} // namespace embedded_site_loader_detail

EmbeddedSiteLoader::Places EmbeddedSiteLoader::configuredPlaces() {
    return {QStringLiteral(QB_WEBENGINE_MODULE_NAME), QStringLiteral(QB_WEBENGINE_MODULE_RELATIVE_DIR),
            QStringLiteral(QB_WEBENGINE_MODULE_INSTALLED), QStringLiteral(QB_WEBENGINE_MODULE_BUILT),
            QStringLiteral(QB_BUILD_ROOT)};
}

QStringList EmbeddedSiteLoader::candidates(const QString& programFolder, const Places& places) {
    // A program of the build tree (the application at the build folder's top, its tests in the
    // subfolders) opens the module built with it and nothing else: an installed module may be of
    // another version, and the folders around a build tree are no install. Both folders are
    // compared as they really are, so a folder whose name only begins like the build folder's is
    // another folder.
    const QString buildRoot = QDir(places.buildRoot).canonicalPath();
    const QString program = QDir(programFolder).canonicalPath();
    if (!buildRoot.isEmpty() && !program.isEmpty() &&
        (program == buildRoot || program.startsWith(buildRoot + QLatin1Char('/'))))
        return {places.built};
    // An installed program: the library folder beside its own folder (an install moved to another
    // prefix), then the configured install folder.
    return {QDir::cleanPath(QDir(programFolder)
                                .filePath(QStringLiteral("../") + places.relativeFolder + QLatin1Char('/') +
                                          places.moduleName)),
            places.installed};
}

CreateEmbeddedSite EmbeddedSiteLoader::open(const QStringList& paths) {
    for (const QString& path : paths) {
        if (!QFileInfo(path).isFile())
            continue;
        // Kept open for the life of the process.
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto function = reinterpret_cast<CreateEmbeddedSite>(library.resolve(kCreateEmbeddedSiteSymbol)))
            return function;
        qCWarning(logPlatform) << "the web view module could not be opened:" << library.errorString();
    }
    return nullptr;
}

EmbeddedSiteEngine* EmbeddedSiteLoader::create(QWidget* parent, const EmbeddedSiteEngine::Hooks& hooks) {
    const CreateEmbeddedSite function = embedded_site_loader_detail::factory();
    if (!function)
        return nullptr;
    embedded_site_loader_detail::loaded() = true;
    return function(parent, hooks);
}

bool EmbeddedSiteLoader::isLoaded() {
    return embedded_site_loader_detail::loaded();
}

} // namespace quillbrook
