#pragma once

#include "gui/pages/deployments/EmbeddedSiteEngine.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace quillbrook {

// Opens the web engine's module the first time a site is shown and makes its views. A program of
// the build tree (the application at the build folder's top, its tests below it) opens the module
// the build made; any other program opens it where the application installs it (the library
// folder beside the executable's own folder, then the configured install folder). Never a path
// from the environment or the current folder. Once opened it stays open.
class EmbeddedSiteLoader {
public:
    EmbeddedSiteLoader() = delete;

    // Where a module can come from: the library folder relative to the program's folder, the
    // configured install path, the module the build made and the build folder it made it in.
    struct Places {
        QString moduleName;
        QString relativeFolder;
        QString installed;
        QString built;
        QString buildRoot;
    };
    // The places this build was configured with.
    static Places configuredPlaces();
    // The modules a program in `programFolder` may open, in the order they are tried.
    static QStringList candidates(const QString& programFolder, const Places& places = configuredPlaces());
    // The factory of the first of `paths` that is a file and opens; null when none does.
    static CreateEmbeddedSite open(const QStringList& paths);

    // A new view, a child of `parent`; null when the module is missing or cannot be opened.
    static EmbeddedSiteEngine* create(QWidget* parent, const EmbeddedSiteEngine::Hooks& hooks);
    // Whether the module has been opened in this process.
    static bool isLoaded();
};

} // namespace quillbrook
