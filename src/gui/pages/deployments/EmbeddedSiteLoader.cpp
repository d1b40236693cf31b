#include "gui/pages/deployments/EmbeddedSiteLoader.h"

#include "app/platform/LogCategories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace quillbrook {
namespace embedded_site_loader_detail {

QStringList candidates() {
    const QString name = QStringLiteral(QB_WEBENGINE_MODULE_NAME);
    const QString applicationDir = QCoreApplication::applicationDirPath();
    QStringList paths;
    paths << QDir(applicationDir).filePath(QStringLiteral("../" QB_WEBENGINE_MODULE_RELATIVE_DIR "/") + name);
    paths << QStringLiteral(QB_WEBENGINE_MODULE_INSTALLED);
    // A program of the build tree (the application, its tests) uses the module built beside it.
    const QString buildRoot = QDir(QStringLiteral(QB_BUILD_ROOT)).canonicalPath();
    const QString canonicalApplicationDir = QDir(applicationDir).canonicalPath();
    if (!buildRoot.isEmpty() && canonicalApplicationDir.startsWith(buildRoot + QLatin1Char('/')))
        paths << QStringLiteral(QB_WEBENGINE_MODULE_BUILT);
    return paths;
}

CreateEmbeddedSite& factory() {
    static CreateEmbeddedSite created = [] {
        for (const QString& path : candidates()) {
            if (!QFileInfo(path).isFile())
                continue;
            // Kept open for the life of the process.
            static QLibrary library;
            library.setFileName(path);
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (auto function =
                    reinterpret_cast<CreateEmbeddedSite>(library.resolve(kCreateEmbeddedSiteSymbol)))
                return function;
            qCWarning(logPlatform) << "the web view module could not be opened:" << library.errorString();
        }
        qCWarning(logPlatform) << "the web view module is not installed";
        return CreateEmbeddedSite(nullptr);
    }();
    return created;
}

bool& loaded() {
    static bool value = false;
    return value;
}

} // namespace embedded_site_loader_detail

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
