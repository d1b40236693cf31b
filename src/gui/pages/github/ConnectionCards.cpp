#include "gui/pages/github/ConnectionCards.h"

#include "gui/design/ViewText.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/deployments/VercelConnectForm.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/github/ConnectionCardsPresenter.h"
#include "gui/pages/github/GitHubConnectForm.h"

#include <QVBoxLayout>

namespace quillbrook {

namespace connection_cards_detail {

// The two cards and their own editing flags. Editing ends when the stored connection changes to
// a different value (a connection made in the form, a disconnection, another project).
class ConnectionCardsAdapter : public QWidget {
public:
    ConnectionCardsAdapter(PageSources& sources, QWidget* parent)
        : QWidget(parent), m_sources(sources), m_burst(new ChangeBurst([this] { recompute(); }, this)) {
        ConnectionCardView::Intents github;
        github.change = [this] { setEditing(m_githubEditing, true); };
        github.cancel = [this] { setEditing(m_githubEditing, false); };
        github.openTab = [this] { m_sources.navigation.navigate(Section::github); };
        github.disconnect = [this] { m_sources.github.disconnect(); };
        m_github = new ConnectionCardView(
            Brand::github, QStringLiteral("GitHub"), "Open pull requests and the latest CI runs",
            [this](QWidget* owner) { return createGitHubConnectForm(m_sources, owner); }, std::move(github));
        ConnectionCardView::Intents vercel;
        vercel.change = [this] { setEditing(m_vercelEditing, true); };
        vercel.cancel = [this] { setEditing(m_vercelEditing, false); };
        vercel.openTab = [this] { m_sources.navigation.navigate(Section::deployments); };
        vercel.disconnect = [this] { m_sources.vercel.disconnect(); };
        m_vercel = new ConnectionCardView(
            Brand::vercel, QStringLiteral("Vercel"), "Recent deployments and the site as deployed",
            [this](QWidget* owner) { return createVercelConnectForm(m_sources, owner); }, std::move(vercel));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(m_github);
        layout->addWidget(m_vercel);

        m_burst->follow(&m_sources.github, &GitHubConnection::changed);
        m_burst->follow(&m_sources.vercel, &VercelConnection::changed);
        m_burst->follow(&m_sources.provider(ConnectedProvider::github()), &ProviderView::changed);
        m_burst->follow(&m_sources.provider(ConnectedProvider::vercel()), &ProviderView::changed);
        m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
        m_repository = m_sources.github.repository();
        m_projects = m_sources.vercel.projects();
        recompute();
    }

private:
    void setEditing(bool& flag, bool value) {
        flag = value;
        m_burst->schedule();
    }

    void recompute() {
        const std::string repository = m_sources.github.repository();
        if (ConnectionCardsPresenter::endsEditing(m_repository, repository))
            m_githubEditing = false;
        m_repository = repository;
        const std::vector<VercelConfiguration> projects = m_sources.vercel.projects();
        if (ConnectionCardsPresenter::endsEditing(m_projects, projects))
            m_vercelEditing = false;
        m_projects = projects;

        m_github->render(ConnectionCardsPresenter::github(
            {repository, m_sources.github.maskedKey(),
             m_sources.provider(ConnectedProvider::github()).error(), m_githubEditing},
            ViewText::localized(QString::fromStdString(m_sources.navigation.title(Section::github)))
                .toStdString()));
        m_vercel->render(ConnectionCardsPresenter::vercel(
            {projects, m_sources.vercel.maskedKey(), m_sources.provider(ConnectedProvider::vercel()).error(),
             m_vercelEditing},
            ViewText::localized(QString::fromStdString(m_sources.navigation.title(Section::deployments)))
                .toStdString()));
    }

    PageSources& m_sources;
    ChangeBurst* m_burst;
    ConnectionCardView* m_github;
    ConnectionCardView* m_vercel;
    bool m_githubEditing = false;
    bool m_vercelEditing = false;
    std::string m_repository;
    std::vector<VercelConfiguration> m_projects;
};

} // namespace connection_cards_detail

QWidget* createConnectionCards(PageSources& sources, QWidget* parent) {
    return new connection_cards_detail::ConnectionCardsAdapter(sources, parent);
}

} // namespace quillbrook
