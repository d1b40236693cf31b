#include "gui/pages/github/GitHubPage.h"

#include "core/github/GitHubSnapshot.h"
#include "core/github/GitHubWebLink.h"
#include "gui/design/PageFrame.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/Disconnection.h"
#include "gui/pages/github/CommitMapPresenter.h"
#include "gui/pages/github/GitHubConnectForm.h"
#include "gui/pages/github/GitHubPagePresenter.h"
#include "gui/pages/github/GitHubPageView.h"

#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace quillbrook {

namespace github_page_detail {

// The adapter of the GitHub page: reads the GitHub provider view, the connection and the clock,
// keeps the page's own state (editing, the hovered day) and turns intents into model calls.
class GitHubPageAdapter : public QWidget {
public:
    GitHubPageAdapter(PageSources& sources, QWidget* parent)
        : QWidget(parent), m_sources(sources), m_provider(sources.provider(ConnectedProvider::github())),
          m_burst(new ChangeBurst([this] { recompute(); }, this)) {
        GitHubPageView::Intents intents;
        intents.refresh = [this] { m_provider.refresh(); };
        intents.editConnection = [this] {
            m_editing = true;
            m_burst->schedule();
        };
        // "Done" closes the form and drops what it held, as the connection card's "Cancel" does: no
        // draft of a form that is gone keeps the panel open.
        intents.doneEditing = [this] {
            m_sources.projects.clearDrafts("github");
            m_editing = false;
            m_burst->schedule();
        };
        intents.disconnect = [this] { Disconnection::run(m_sources, ConnectedProvider::github(), this); };
        // Checked again at the click, then opened by the desktop's URL handler.
        intents.open = [this](const std::string& link) {
            if (const std::optional<std::string> checked = safeGitHubWebLink(link))
                m_sources.navigation.openURL(*checked);
        };
        intents.hoverDay = [this](std::optional<DailyCommits> day) {
            m_hovered = std::move(day);
            m_burst->schedule();
        };
        m_view = new GitHubPageView(
            std::move(intents), [this](QWidget* owner) { return createGitHubConnectForm(m_sources, owner); },
            this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);

        m_burst->follow(&m_provider, &ProviderView::changed);
        m_burst->follow(&m_sources.github, &GitHubConnection::changed);
        m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
        // Relative times and the refresh line move with the clock.
        m_burst->follow(&m_sources.clock, &ClockFacet::changed);
        m_checks = m_sources.github.checks();
        recompute();
    }

private:
    void recompute() {
        // A checklist that newly succeeded closes the editor.
        const ConnectionChecks& checks = m_sources.github.checks();
        if (checks != m_checks) {
            m_checks = checks;
            if (succeeded(checks))
                m_editing = false;
        }
        GitHubPagePresenter::State state;
        state.repository = m_sources.github.repository();
        state.editing = m_editing;
        if (const GitHubSnapshot* snapshot = m_provider.snapshot<GitHubSnapshot>())
            state.snapshot = *snapshot;
        state.connectionError = m_provider.error();
        state.loading = m_provider.loading();
        state.automaticRefresh = m_sources.settings.automaticRefresh();
        state.hasToken = m_sources.github.hasToken();
        state.canRefresh = m_provider.canRefresh();
        state.disconnecting = m_provider.disconnecting();
        state.refreshStatus = m_provider.refreshStatus();
        state.now = m_sources.clock.now();
        state.locale = m_sources.settings.locale();
        state.timeZoneId = m_sources.clock.calendar().timeZoneId();
        CommitMapPresenter::State map;
        if (state.snapshot)
            map.days = state.snapshot->commitActivity;
        map.locale = state.locale;
        map.timeZoneId = state.timeZoneId;
        map.hovered = m_hovered;
        // The map's thirty day texts are formatted again only when its days, locale or hovered
        // day change, not on every tick of the clock.
        if (!m_map || m_map->first != map) {
            CommitMapPresenter::View mapView = CommitMapPresenter::present(map);
            m_map.emplace(std::move(map), std::move(mapView));
        }
        GitHubPagePresenter::View view = GitHubPagePresenter::present(state);
        // The keys are translated when drawn: another language draws them again.
        const std::string language = m_sources.settings.language();
        if (!m_shown || !(m_shown->view == view) || !(m_shown->map == m_map->second) ||
            m_shown->language != language) {
            m_view->render(view, m_map->second);
            m_shown = Shown{std::move(view), m_map->second, language};
        }
    }

    struct Shown {
        GitHubPagePresenter::View view;
        CommitMapPresenter::View map;
        std::string language;
    };

    PageSources& m_sources;
    ProviderView& m_provider;
    ChangeBurst* m_burst;
    GitHubPageView* m_view = nullptr;
    bool m_editing = false;
    std::optional<DailyCommits> m_hovered;
    ConnectionChecks m_checks;
    // The commit map's last state and what it showed.
    std::optional<std::pair<CommitMapPresenter::State, CommitMapPresenter::View>> m_map;
    std::optional<Shown> m_shown;
};

} // namespace github_page_detail

QWidget* createGitHubPage(PageSources& sources, QWidget* parent) {
    auto* frame = new PageFrame(parent);
    frame->setContent(new github_page_detail::GitHubPageAdapter(sources, nullptr));
    return frame;
}

} // namespace quillbrook
