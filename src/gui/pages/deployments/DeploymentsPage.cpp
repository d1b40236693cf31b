#include "gui/pages/deployments/DeploymentsPage.h"

#include "core/vercel/VercelSnapshot.h"
#include "gui/design/PageFrame.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/Disconnection.h"
#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/pages/deployments/VercelConnectForm.h"

#include <QVBoxLayout>

namespace quillbrook {

DeploymentsPage::DeploymentsPage(PageSources& sources, QWidget* parent, DeploymentLiveView::SiteFactory site)
    : QWidget(parent), m_sources(sources), m_provider(sources.provider(ConnectedProvider::vercel())),
      m_burst(new ChangeBurst([this] { recompute(); }, this)), m_project(sources.projects.selectedID()) {
    DeploymentsView::Intents intents;
    intents.refresh = [this] { m_provider.refresh(); };
    intents.editConnection = [this] {
        m_editing = true;
        dataChanged();
    };
    // "Done" closes the form and drops what it held, as the connection card's "Cancel" does: no
    // draft of a form that is gone keeps the panel open.
    intents.doneEditing = [this] {
        m_sources.projects.clearDrafts("vercel");
        m_editing = false;
        dataChanged();
    };
    // At once, without asking: the page then shows the connect card.
    intents.disconnect = [this] {
        dataChanged();
        Disconnection::run(m_sources, ConnectedProvider::vercel(), this);
    };
    intents.setLive = [this](bool live) {
        m_live = live;
        dataChanged();
    };
    intents.setEnvironment = [this](DeploymentEnvironment environment) {
        m_environment = environment;
        dataChanged();
    };
    intents.openDeployment = [this](const std::string& uid) {
        const VercelSnapshot* snapshot = m_provider.snapshot<VercelSnapshot>();
        if (!snapshot)
            return;
        for (const Deployment& deployment : snapshot->deployments)
            if (deployment.uid == uid) {
                // Its dashboard or site link, each checked by its rule, through the URL handler.
                m_sources.navigation.openDeployment(deployment);
                return;
            }
    };
    intents.live.pick = [this](const std::string& uid) {
        m_liveDeployment = uid;
        dataChanged();
    };
    // The chosen site (https, by the deployment's checks), or a link the user clicked in it to
    // another host, which may be plain http.
    intents.live.openInBrowser = [this](const QUrl& url) {
        m_sources.navigation.openSiteLink(url.toString(QUrl::FullyEncoded).toStdString());
    };
    m_view = new DeploymentsView(
        std::move(intents), [this](QWidget* owner) { return createVercelConnectForm(m_sources, owner); },
        std::move(site), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    const auto followData = [this](auto* sender, auto signal) {
        connect(sender, signal, this, [this] { dataChanged(); });
    };
    followData(&m_provider, &ProviderView::changed);
    followData(&m_sources.vercel, &VercelConnection::changed);
    followData(&m_sources.projects, &ProjectsFacet::changed);
    followData(&m_sources.settings, &SettingsFacet::changed);
    // The refresh line and the button's state move with the clock.
    m_burst->follow(&m_sources.clock, &ClockFacet::changed);
    m_checks = m_sources.vercel.checks();
    recompute();
}

void DeploymentsPage::flush() {
    m_burst->flush();
}

void DeploymentsPage::dataChanged() {
    m_full = true;
    m_burst->schedule();
}

DeploymentsPresenter::State DeploymentsPage::state() const {
    DeploymentsPresenter::State state;
    state.language = m_sources.settings.languageCode();
    state.locale = m_sources.settings.locale();
    state.timeZoneId = m_sources.clock.calendar().timeZoneId();
    const WorkspaceProject& project = m_sources.projects.selectedProject();
    state.hasVercel = project.vercel.has_value();
    state.vercelProjectCount = project.vercelProjects().size();
    state.snapshot = m_provider.snapshot<VercelSnapshot>();
    state.vercelError = m_provider.error();
    state.vercelLoading = m_provider.loading();
    state.canRefresh = m_provider.canRefresh();
    state.refreshStatus = m_provider.refreshStatus();
    state.demoData = m_sources.settings.demoData();
    state.disconnecting = m_provider.disconnecting();
    state.environment = m_environment;
    state.live = m_live;
    state.editing = m_editing;
    state.liveDeployment = m_liveDeployment;
    return state;
}

void DeploymentsPage::refreshToolbar() {
    DeploymentsPresenter::View view = *m_shown;
    view.refreshStatus = m_provider.refreshStatus();
    view.refreshEnabled = m_provider.canRefresh();
    if (view.refreshStatus == m_shown->refreshStatus && view.refreshEnabled == m_shown->refreshEnabled)
        return;
    m_view->render(view);
    m_shown = std::move(view);
}

void DeploymentsPage::recompute() {
    if (!m_full && m_shown) {
        refreshToolbar();
        return;
    }
    m_full = false;
    if (m_sources.projects.selectedID() != m_project) {
        // Another project starts on the list of all its deployments, the editor closed.
        m_project = m_sources.projects.selectedID();
        m_environment = DeploymentEnvironment::all;
        m_live = false;
        m_editing = false;
        m_liveDeployment.reset();
    }
    // A checklist that newly succeeded closes the editor and shows the deployments.
    const ConnectionChecks& checks = m_sources.vercel.checks();
    if (checks != m_checks) {
        m_checks = checks;
        if (succeeded(checks))
            m_editing = false;
    }
    DeploymentsPresenter::View view = DeploymentsPresenter::present(state());
    if (!m_shown || !(*m_shown == view)) {
        m_view->render(view);
        m_shown = std::move(view);
    }
}

QWidget* createDeploymentsPage(PageSources& sources, QWidget* parent) {
    auto* frame = new PageFrame(parent);
    frame->setContent(new DeploymentsPage(sources));
    return frame;
}

} // namespace quillbrook
