#pragma once

#include "gui/pages/deployments/DeploymentLivePresenter.h"
#include "gui/pages/deployments/EmbeddedSiteEngine.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QPushButton;
class QStackedLayout;

namespace quillbrook {

class ElidedLabel;
class EmptyState;

// The deployments page's live mode: the picker of successful deployments, the host the embedded
// site is on, Reload and Open in browser above the site, and the note under it. The web view is
// made the first time a site is shown and dropped with this view.
class DeploymentLiveView : public QWidget {
    Q_OBJECT
public:
    struct Intents {
        std::function<void(const std::string&)> pick;   // a deployment's uid
        std::function<void(const QUrl&)> openInBrowser; // the chosen site, or a link leaving it
    };
    // Makes the web view; the default opens the web engine's module.
    using SiteFactory = std::function<EmbeddedSiteEngine*(QWidget*, const EmbeddedSiteEngine::Hooks&)>;

    explicit DeploymentLiveView(Intents intents, SiteFactory factory = {}, QWidget* parent = nullptr);

    void render(const DeploymentLivePresenter::View& view);

    // For tests.
    QComboBox* picker() const { return m_picker; }
    ElidedLabel* hostLabel() const { return m_host; }
    EmbeddedSiteEngine* site() const { return m_site; }
    int reloadToken() const { return m_reloadToken; }
    QPushButton* reloadButton() const { return m_reload; }

private:
    void showOrigin();

    Intents m_intents;
    SiteFactory m_factory;
    DeploymentLivePresenter::View m_view;
    QWidget* m_controls;
    QComboBox* m_picker;
    ElidedLabel* m_host;
    QPushButton* m_reload;
    QPushButton* m_open;
    QWidget* m_frame;
    QStackedLayout* m_stack;
    EmptyState* m_demo;
    EmptyState* m_none;
    EmptyState* m_missing;
    QWidget* m_note;
    EmbeddedSiteEngine* m_site = nullptr;
    QUrl m_current;
    int m_reloadToken = 0;
    bool m_rendering = false;
    bool m_rendered = false;
};

} // namespace quillbrook
