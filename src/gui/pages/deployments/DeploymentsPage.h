#pragma once

#include "core/base/Uuid.h"
#include "core/state/ConnectionCheck.h"
#include "gui/pages/PageSources.h"
#include "gui/pages/deployments/DeploymentLiveView.h"
#include "gui/pages/deployments/DeploymentsPresenter.h"

#include <QWidget>

#include <optional>
#include <string>

namespace quillbrook {

class ChangeBurst;
class DeploymentsView;

// The deployments page's adapter: builds the presenter's state from the Vercel provider view, the
// Vercel connection, the selected project, the settings and the clock; keeps the page's own state
// (filter, list or live, the live pick, the open editor); renders once per burst of changes when
// the view differs; and turns intents into facet calls. A tick of the clock alone re-reads only
// the toolbar's refresh line and button, so the list is not recomputed every second.
// (No Q_OBJECT: the presenter's text keys are beyond moc.)
class DeploymentsPage : public QWidget {
public:
    // `site` makes the live view's web view; the default opens the web engine's module.
    explicit DeploymentsPage(PageSources& sources, QWidget* parent = nullptr,
                             DeploymentLiveView::SiteFactory site = {});

    DeploymentsView* view() const { return m_view; }
    const std::optional<DeploymentsPresenter::View>& shown() const { return m_shown; }
    // Recomputes now (tests; the page otherwise waits for the end of the burst).
    void flush();

private:
    DeploymentsPresenter::State state() const;
    void recompute();
    // A change of what the page shows (not only the clock): the next recompute reads everything.
    void dataChanged();
    void refreshToolbar();

    PageSources& m_sources;
    ProviderView& m_provider;
    ChangeBurst* m_burst;
    DeploymentsView* m_view = nullptr;
    std::optional<DeploymentsPresenter::View> m_shown;
    bool m_full = true;

    DeploymentEnvironment m_environment = DeploymentEnvironment::all;
    bool m_live = false;
    bool m_editing = false;
    std::optional<std::string> m_liveDeployment;
    ConnectionChecks m_checks;
    Uuid m_project;
};

// The deployments page of the selected project, with the Vercel connection form while none is
// made, in the page frame.
QWidget* createDeploymentsPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
