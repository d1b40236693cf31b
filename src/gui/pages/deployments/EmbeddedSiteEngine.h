#pragma once

#include <QUrl>

#include <functional>

class QWidget;

namespace quillbrook {

// The web view that shows a deployed site inside the panel. It lives in a module of its own,
// opened the first time a site is shown (`EmbeddedSiteLoader`), so the application starts without
// the web engine. This header is the whole contract between the two: a vtable and one factory
// looked up by name; nothing else crosses.
class EmbeddedSiteEngine {
public:
    struct Hooks {
        // A link the user clicked to another host: open it in the desktop's browser. Called on a
        // later turn of the event loop than the navigation that asked for it.
        std::function<void(const QUrl&)> openOutside;
        // The address the view shows now changed (a click, a redirect, a new address).
        std::function<void(const QUrl&)> addressChanged;
    };

    virtual ~EmbeddedSiteEngine() = default;

    // The view itself, a child of the parent it was made with; deleting it ends the engine.
    virtual QWidget* widget() = 0;
    // Brings the view in line with its owner: a new address is loaded (and becomes the host links
    // are judged against); with the same address, a counter that moved reloads the page shown.
    virtual void update(const QUrl& address, int reloadToken) = 0;
    // The address of the page shown now.
    virtual QUrl currentAddress() const = 0;
};

// The module's factory: `extern "C" EmbeddedSiteEngine* quillbrook_create_embedded_site(QWidget*,
// const EmbeddedSiteEngine::Hooks&)`.
using CreateEmbeddedSite = EmbeddedSiteEngine* (*)(QWidget* parent, const EmbeddedSiteEngine::Hooks& hooks);
inline constexpr const char* kCreateEmbeddedSiteSymbol = "quillbrook_create_embedded_site";

} // namespace quillbrook
