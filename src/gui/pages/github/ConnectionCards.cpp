/*
 * Keeps one GitHub or Vercel card in step with the stored connection. Change signals and the
 * editing flag both lead to the burst, whose callback reads the sources afresh, has the presenter
 * decide what shows, and hands the result to the view. Clicks come back as intents, which flip the
 * editing flag or call on the drafts, the navigation and the disconnection. The connection last
 * seen is kept between runs, because only a comparison with it tells when editing is over.
 */
#include "gui/pages/github/ConnectionCards.h"

#include "gui/design/ViewText.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/Disconnection.h"
#include "gui/pages/deployments/VercelConnectForm.h"
#include "gui/pages/github/ConnectionCardView.h"
#include "gui/pages/github/ConnectionCardsPresenter.h"
#include "gui/pages/github/GitHubConnectForm.h"

#include <QVBoxLayout>

namespace quillbrook {

namespace connection_cards_detail {

// One card and its editing flag. Editing ends when the stored connection changes to a different
// value (a connection made in the form, a disconnection, another project).
class ConnectionCardAdapter : public QWidget {
public:
    // The intents and the burst capture `this`, so they read the members when they run, not when
    // they are made. The last statement renders directly, so the card has its content before the
    // constructor returns and does not wait for a first change.
    ConnectionCardAdapter(PageSources& sources, bool github, QWidget* parent)
        : QWidget(parent), m_sources(sources), m_github(github),
          m_burst(new ChangeBurst([this] { recompute(); }, this)) {
        ConnectionCardView::Intents intents;
        intents.change = [this] { setEditing(true); };
        // Cancel drops what the form held, as a failed verification leaves it: no draft of it
        // keeps the panel open once the form is gone.
        intents.cancel = [this] {
            m_sources.projects.clearDrafts(m_github ? "github" : "vercel");
            setEditing(false);
        };
        intents.openTab = [this] { m_sources.navigation.navigate(section()); };
        intents.disconnect = [this] { Disconnection::run(m_sources, provider(), this); };
        // The form is made each time the card shows it (while not connected or while the user
        // changes the connection), so it starts from what is saved.
        m_card =
            github
                ? new ConnectionCardView(
                      Brand::github, QStringLiteral("GitHub"), "Open pull requests and the latest CI runs",
                      [this](QWidget* owner) { return createGitHubConnectForm(m_sources, owner); },
                      std::move(intents))
                : new ConnectionCardView(
                      Brand::vercel, QStringLiteral("Vercel"), "Recent deployments and the site as deployed",
                      [this](QWidget* owner) { return createVercelConnectForm(m_sources, owner); },
                      std::move(intents));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_card);

        m_burst->follow(&m_sources.github, &GitHubConnection::changed);
        m_burst->follow(&m_sources.vercel, &VercelConnection::changed);
        m_burst->follow(&m_sources.provider(provider()), &ProviderView::changed);
        // The tab's title is localized in `recompute`, so a change of the settings has to run it
        // too.
        m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
        // Taken before the first `recompute`, so that run compares the connection with itself.
        // From an empty start, a saved "acme/site" would count as a connection just made.
        m_repository = m_sources.github.repository();
        m_projects = m_sources.vercel.projects();
        recompute();
    }

private:
    ConnectedProvider provider() const {
        return m_github ? ConnectedProvider::github() : ConnectedProvider::vercel();
    }
    // Both the button's title and where it leads come from here, so the two cannot name different
    // tabs.
    Section section() const { return m_github ? Section::github : Section::deployments; }

    // Only the flag changes here; the form or the configuration appears when the burst runs
    // `recompute`.
    void setEditing(bool value) {
        m_editing = value;
        m_burst->schedule();
    }

    void recompute() {
        // Localized before it becomes the argument of the "Open the %@ tab" text, so the card
        // carries the title in the language shown.
        const std::string title =
            ViewText::localized(QString::fromStdString(m_sources.navigation.title(section()))).toStdString();
        const std::optional<std::string> error = m_sources.provider(provider()).error();
        const bool disconnecting = m_sources.provider(provider()).disconnecting();
        if (m_github) {
            const std::string repository = m_sources.github.repository();
            // Compared before the flag goes into the state, so the run that sees a new repository
            // already shows the configuration. While editing "acme/site", a change of the settings
            // leaves the form open; a switch to "acme/docs" closes it. A disconnection gives an
            // empty name, which also clears the flag, and the form then shows for want of a
            // connection.
            if (ConnectionCardsPresenter::endsEditing(m_repository, repository))
                m_editing = false;
            m_repository = repository;
            m_card->render(ConnectionCardsPresenter::github(
                {repository, m_sources.github.maskedKey(), error, m_editing, disconnecting}, title));
        } else {
            const std::vector<VercelConfiguration> projects = m_sources.vercel.projects();
            // The lists are compared whole, so one project added or removed is enough to end
            // editing.
            if (ConnectionCardsPresenter::endsEditing(m_projects, projects))
                m_editing = false;
            m_projects = projects;
            m_card->render(ConnectionCardsPresenter::vercel(
                {projects, m_sources.vercel.maskedKey(), error, m_editing, disconnecting}, title));
        }
    }

    PageSources& m_sources;
    bool m_github;
    ChangeBurst* m_burst;
    ConnectionCardView* m_card = nullptr;
    bool m_editing = false;
    // The connection as the last `recompute` saw it; only the member of the card's own provider is
    // updated after construction.
    std::string m_repository;
    std::vector<VercelConfiguration> m_projects;
};

} // namespace connection_cards_detail

QWidget* createConnectionCard(PageSources& sources, const ConnectedProvider& provider, QWidget* parent) {
    // Without a default case, compilers that check switches over enums can point out a kind added
    // later. The return below covers a value outside the named kinds.
    switch (provider.kind) {
    case ConnectedProvider::Kind::github:
        return new connection_cards_detail::ConnectionCardAdapter(sources, true, parent);
    case ConnectedProvider::Kind::vercel:
        return new connection_cards_detail::ConnectionCardAdapter(sources, false, parent);
    case ConnectedProvider::Kind::integration:
        return nullptr;
    }
    return nullptr;
}

} // namespace quillbrook
