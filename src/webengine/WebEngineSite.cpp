#include "webengine/WebEngineSite.h"

#include "gui/pages/deployments/SiteNavigationFence.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QOpenGLContext>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

// QtGui's own setter of the context every OpenGL context shares with; QtGui calls it at start-up
// for applications that ask for shared contexts. The web engine needs that context, and the
// application creates it here, when the first site is shown, so starting pays nothing for it.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quillbrook {
namespace web_engine_site_detail {

void shareOpenGLContexts() {
    if (QOpenGLContext::globalShareContext() != nullptr)
        return;
    // Never made current: the engine renders in its own GPU process, and only reads this
    // context's format, so the application loads no OpenGL driver for it.
    auto* context = new QOpenGLContext(qApp); // lives as long as the application
    qt_gl_set_global_share_context(context);
}

} // namespace web_engine_site_detail

// The page of the embedded site: every navigation passes the fence, and nothing of the site
// reaches the user's desktop but the links the fence sends to the browser.
class FencedPage : public QWebEnginePage {
public:
    // The engine's own wording of the question it asks before a page with a `beforeunload`
    // handler is left (Qt's text, translated by Qt's tables; none of ours).
    static constexpr char kLeavePageQuestion[] =
        "Are you sure you want to leave this page? Changes that you made may not be saved.";

    FencedPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> openOutside)
        : QWebEnginePage(profile), m_openOutside(std::move(openOutside)) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        // A new window (window.open, a target="_blank" link) is judged like a click on the same
        // link; it never becomes a window of its own.
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            const QUrl url = request.requestedUrl();
            switch (SiteNavigationFence::decide(url, SiteNavigationFence::Trigger::linkClick, m_host)) {
            case SiteNavigationFence::Decision::allow:
                QTimer::singleShot(0, this, [this, url] { load(url); });
                break;
            case SiteNavigationFence::Decision::openOutside:
                sendOutside(url);
                break;
            case SiteNavigationFence::Decision::cancel:
                break;
            }
        });
    }

    void setSiteHost(const QString& host) { m_host = host; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override {
        const auto trigger = type == NavigationTypeLinkClicked ? SiteNavigationFence::Trigger::linkClick
                                                               : SiteNavigationFence::Trigger::other;
        switch (SiteNavigationFence::decide(url, trigger, m_host)) {
        case SiteNavigationFence::Decision::allow:
            return true;
        case SiteNavigationFence::Decision::openOutside:
            sendOutside(url);
            return false;
        case SiteNavigationFence::Decision::cancel:
            return false;
        }
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    // The engine asks its leave-this-page question (a site's `beforeunload` handler) as a
    // confirmation with its own sentence. The live view is a viewer and the user asked to go
    // elsewhere (another deployment, Reload): the answer is always "leave". A site's own
    // confirm() gets "no".
    bool javaScriptConfirm(const QUrl&, const QString& message) override {
        return message == QCoreApplication::translate("QWebEnginePage", kLeavePageQuestion);
    }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    // What the site writes to its console stays out of the application's log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    // Never from inside the engine's callback: the browser opens on the next turn of the loop.
    void sendOutside(const QUrl& url) {
        if (!m_openOutside)
            return;
        QTimer::singleShot(0, this, [open = m_openOutside, url] { open(url); });
    }

    std::function<void(const QUrl&)> m_openOutside;
    QString m_host;
};

WebEngineSite::WebEngineSite(QWidget* parent, const Hooks& hooks)
    : QWidget(parent), m_hooks(hooks), m_profile(new QWebEngineProfile(this)) {
    // A profile without a storage name is off the record: nothing of the site touches the disk.
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });

    m_page = new FencedPage(m_profile, m_hooks.openOutside);
    QWebEngineSettings* settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    m_page->setBackgroundColor(Qt::transparent);

    m_view = new QWebEngineView(this);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &WebEngineSite::showContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_loadLimit.setSingleShot(true);
    m_loadLimit.setInterval(kLoadLimitMilliseconds);
    connect(&m_loadLimit, &QTimer::timeout, m_page, [this] { m_page->triggerAction(QWebEnginePage::Stop); });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] {
        m_loadLimit.stop();
        m_pageLoaded = true;
        m_showPage = true;
        followWindow();
        showPageOnceExposed();
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
        if (m_hooks.addressChanged)
            m_hooks.addressChanged(url);
    });
    m_view->installEventFilter(this);
}

// The view draws the engine's frames through a Qt Quick scene in its window's GPU context. A page
// loaded into a view just shown, or into one whose window has a new native window (Qt makes one
// when the first such view enters a shown window), can stay unpainted: laid out, with no frame
// sent until the view is shown or resized again, which only the user's hand did (a scroll moving
// it). So once a page has loaded, and once the window has a new native window, the view is shown
// afresh when the window is on screen, and again a moment later, when the frames of the page's
// first paint have come; then the engine draws the page.
bool WebEngineSite::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::Show) {
        followWindow();
    } else if (watched == m_topLevel.data() && event->type() == QEvent::WinIdChange) {
        m_showPage = true;
        followWindow();
    } else if (watched == m_nativeWindow.data() && event->type() == QEvent::Expose) {
        showPageOnceExposed();
    }
    return QWidget::eventFilter(watched, event);
}

void WebEngineSite::followWindow() {
    QWidget* topLevel = window();
    if (topLevel != m_topLevel.data()) {
        if (m_topLevel)
            m_topLevel->removeEventFilter(this);
        m_topLevel = topLevel;
        topLevel->installEventFilter(this);
    }
    QWindow* native = topLevel->windowHandle();
    if (native != m_nativeWindow.data()) {
        if (m_nativeWindow)
            m_nativeWindow->removeEventFilter(this);
        m_nativeWindow = native;
        if (native != nullptr)
            native->installEventFilter(this);
    }
}

void WebEngineSite::showPageOnceExposed() {
    if (!m_showPage || !m_pageLoaded || m_showScheduled || !m_nativeWindow || !m_nativeWindow->isExposed())
        return;
    // After the window has handled its exposure: it has painted, and has its context.
    m_showScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_showScheduled = false;
        showPageAgain();
    });
    QTimer::singleShot(kShowAgainMilliseconds, this, [this] { showPageAgain(); });
}

void WebEngineSite::showPageAgain() {
    m_showPage = false;
    QWidget* surface = m_view->focusProxy();
    // A surface with the keyboard took a click since (the page it shows is the user's), and hiding
    // it would move the keyboard away.
    if (surface == nullptr || !surface->isVisible() || surface->hasFocus())
        return;
    surface->hide();
    surface->show();
}

WebEngineSite::~WebEngineSite() {
    m_loadLimit.stop();
    // An open context menu holds the page's actions: it goes first.
    delete m_menu;
    delete m_view;
    delete m_page;
    // The profile, a child, goes last.
}

void WebEngineSite::load(const QUrl& address) {
    m_loaded = address;
    m_page->setSiteHost(address.host(QUrl::FullyEncoded));
    m_loadLimit.start();
    m_page->load(address);
}

void WebEngineSite::update(const QUrl& address, int reloadToken) {
    if (!m_started || address != m_loaded) {
        m_started = true;
        // A counter raised before this address was shown asks nothing of it.
        m_reloadToken = reloadToken;
        load(address);
        return;
    }
    if (reloadToken != m_reloadToken) {
        m_reloadToken = reloadToken;
        m_page->triggerAction(QWebEnginePage::Reload);
    }
}

QUrl WebEngineSite::currentAddress() const {
    return m_page->url();
}

void WebEngineSite::showContextMenu(const QPoint& position) {
    // Shown without a loop of its own: the site may be deleted while the menu is open (the page
    // moves on, the project changes), and the menu, its child, goes with it.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto action : {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload,
                              QWebEnginePage::Copy, QWebEnginePage::CopyLinkToClipboard})
        m_menu->addAction(m_page->action(action));
    m_menu->popup(m_view->mapToGlobal(position));
}

} // namespace quillbrook

extern "C" Q_DECL_EXPORT quillbrook::EmbeddedSiteEngine*
quillbrook_create_embedded_site(QWidget* parent, const quillbrook::EmbeddedSiteEngine::Hooks& hooks) {
    quillbrook::web_engine_site_detail::shareOpenGLContexts();
    return new quillbrook::WebEngineSite(parent, hooks);
}
