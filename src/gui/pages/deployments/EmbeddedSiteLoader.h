#pragma once

#include "gui/pages/deployments/EmbeddedSiteEngine.h"

class QWidget;

namespace quillbrook {

// Opens the web engine's module the first time a site is shown and makes its views. The module
// is looked for only where the application installs it (beside the executable's own library
// folder, then the configured install folder) and, for a program run from the build tree, where
// the build put it; never on a path from the environment. Once opened it stays open.
class EmbeddedSiteLoader {
public:
    EmbeddedSiteLoader() = delete;

    // A new view, a child of `parent`; null when the module is missing or cannot be opened.
    static EmbeddedSiteEngine* create(QWidget* parent, const EmbeddedSiteEngine::Hooks& hooks);
    // Whether the module has been opened in this process.
    static bool isLoaded();
};

} // namespace quillbrook
