#pragma once

#include "gui/pages/deployments/EmbeddedSiteEngine.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

class QWebEngineProfile;
class QWebEngineView;

namespace quillbrook {

class FencedPage;

// The embedded site on QtWebEngine: an off-the-record profile of its own (cookies, storage and
// cache in memory, gone with the view), navigation fenced by `SiteNavigationFence`, no pop-ups,
// permissions and downloads refused, JavaScript dialogs silent (a page's leave-this-page question
// is answered "leave"), a context menu of back, forward, reload, copy and copy link, and a load
// limit of 60 seconds.
class WebEngineSite : public QWidget, public EmbeddedSiteEngine {
public:
    static constexpr int kLoadLimitMilliseconds = 60000;
    // How long after a page loaded its view is shown afresh the second time.
    static constexpr int kShowAgainMilliseconds = 300;

    WebEngineSite(QWidget* parent, const Hooks& hooks);
    // The view and the page go before their profile.
    ~WebEngineSite() override;

    QWidget* widget() override { return this; }
    void update(const QUrl& address, int reloadToken) override;
    QUrl currentAddress() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(const QUrl& address);
    void showContextMenu(const QPoint& position);
    // Follows the native window of the window the view is in; a new one asks for the page again.
    void followWindow();
    void showPageOnceExposed();
    void showPageAgain();

    Hooks m_hooks;
    QWebEngineProfile* m_profile;
    FencedPage* m_page;
    QWebEngineView* m_view;
    QTimer m_loadLimit;
    QPointer<QMenu> m_menu;
    QUrl m_loaded;
    int m_reloadToken = 0;
    bool m_started = false;
    QPointer<QWidget> m_topLevel;
    QPointer<QWindow> m_nativeWindow;
    // The page is to be shown again once the view's window is on screen: a page loaded, or the
    // window has a new native window (after a page has loaded).
    bool m_showPage = false;
    bool m_pageLoaded = false;
    bool m_showScheduled = false;
};

} // namespace quillbrook
