#pragma once

#include "gui/pages/deployments/EmbeddedSiteEngine.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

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

    WebEngineSite(QWidget* parent, const Hooks& hooks);
    // The view and the page go before their profile.
    ~WebEngineSite() override;

    QWidget* widget() override { return this; }
    void update(const QUrl& address, int reloadToken) override;
    QUrl currentAddress() const override;

private:
    void load(const QUrl& address);
    void showContextMenu(const QPoint& position);

    Hooks m_hooks;
    QWebEngineProfile* m_profile;
    FencedPage* m_page;
    QWebEngineView* m_view;
    QTimer m_loadLimit;
    QPointer<QMenu> m_menu;
    QUrl m_loaded;
    int m_reloadToken = 0;
    bool m_started = false;
};

} // namespace quillbrook
