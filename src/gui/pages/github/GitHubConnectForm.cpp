/*
 * Connects the GitHub form's view to the model. What the user types for the token and the
 * repository goes into drafts held by the projects facet, while the filter and the new-repository
 * panel live in this widget. Both paths end in `recompute`, which first settles what a new
 * project, detection or repository list changes, then gathers one state for the presenter and
 * renders it. Since the drafts live outside the widget, deleting the form does not by itself drop
 * them.
 */
#include "gui/pages/github/GitHubConnectForm.h"

#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/ConnectionOutcome.h"
#include "gui/pages/github/GitHubConnectFormPresenter.h"
#include "gui/pages/github/GitHubConnectFormView.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quillbrook {

namespace github_connect_form_detail {

constexpr const char* kRepositoryDraft = "github.repository";
constexpr const char* kTokenDraft = "github.token";
constexpr const char* kTokenPage = "https://github.com/settings/personal-access-tokens/new";

// The adapter: reads the GitHub connection, the drafts and the folder's detection, keeps the
// form's own state (filter, new-repository panel), and turns the view's intents into calls.
class GitHubConnectFormAdapter : public QWidget {
public:
    // Without an initial repository the form follows the saved one.
    GitHubConnectFormAdapter(PageSources& sources, std::optional<std::string> initialRepository,
                             QWidget* parent)
        : QWidget(parent), m_sources(sources), m_initial(std::move(initialRepository)),
          m_burst(new ChangeBurst([this] { recompute(); }, this)) {
        // The token and repository intents only write drafts, and the form follows the projects
        // facet for those. The filter and the panel's fields are plain members that signal
        // nothing, so their intents schedule the burst themselves.
        GitHubConnectFormView::Intents intents;
        intents.tokenEdited = [this](const std::string& text) {
            m_sources.projects.setDraft(kTokenDraft, text);
        };
        intents.repositoryEdited = [this](const std::string& text) { writeRepository(text); };
        intents.repositoryPicked = [this](const std::string& fullName) { writeRepository(fullName); };
        intents.queryEdited = [this](const std::string& text) {
            m_query = text;
            m_burst->schedule();
        };
        intents.loadRepositories = [this] { m_sources.github.loadRepositories(token()); };
        // Both values are read from the drafts at the click, not from the state last rendered.
        intents.connect = [this] {
            m_sources.github.connect(repository(), token());
            ConnectionOutcome::follow(m_sources, ConnectedProvider::github(), this);
        };
        intents.openTokenPage = [this] { m_sources.navigation.openURL(kTokenPage); };
        intents.toggleCreator = [this] {
            m_creatorOpen = !m_creatorOpen;
            // The suggestion fills only an empty name, so a name already typed survives closing
            // and reopening the panel.
            if (m_newName.empty())
                m_newName = m_sources.github.suggestedRepositoryName();
            m_burst->schedule();
        };
        intents.newNameEdited = [this](const std::string& text) {
            m_newName = text;
            m_burst->schedule();
        };
        intents.newPrivateChosen = [this](bool isPrivate) {
            m_newPrivate = isPrivate;
            m_burst->schedule();
        };
        intents.createRepository = [this] {
            // The answer may come after the card has deleted this form. The guarded pointer is
            // null by then, where a captured `this` would dangle.
            QPointer<GitHubConnectFormAdapter> self(this);
            m_sources.github.createRepository(m_newName, m_newPrivate, token(),
                                              [self](const std::string& fullName) {
                                                  if (!self)
                                                      return;
                                                  // The new repository goes into the same draft as one
                                                  // picked from the list, so the field shows it ready
                                                  // to connect.
                                                  self->writeRepository(fullName);
                                                  self->m_creatorOpen = false;
                                                  self->m_burst->schedule();
                                              });
        };
        m_view = new GitHubConnectFormView(std::move(intents), this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);

        m_burst->follow(&m_sources.github, &GitHubConnection::changed);
        m_burst->follow(&m_sources.projects, &ProjectsFacet::changed);
        m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
        m_burst->follow(&m_sources.navigation, &NavigationFacet::changed);

        // Shown: the detected repository fills an empty field (a saved one shows by itself).
        m_project = m_sources.projects.selectedID();
        // Runs before the first render, so the field opens with the detected repository in it. The
        // list and the detection are noted afterwards as already seen, which keeps `recompute`
        // from treating them as new.
        prefill();
        m_repositories = m_sources.github.repositories();
        m_detected = m_sources.projects.detectedRepository();
        recompute();
    }

private:
    // Read without a fallback, unlike the repository: the form passes on no stored token when
    // there is no draft.
    std::string token() const { return m_sources.projects.draft(kTokenDraft); }
    // The repository the field shows without a draft.
    std::string saved() const { return m_initial ? *m_initial : m_sources.github.repository(); }
    // Reading, writing and prefilling all pass the same `saved()`, so the draft has one value to
    // stand against.
    std::string repository() const { return m_sources.projects.draft(kRepositoryDraft, saved()); }
    void writeRepository(const std::string& text) {
        m_sources.projects.setDraft(kRepositoryDraft, text, saved());
    }
    // The presenter decides whether anything is to be written; no value leaves the draft as it is.
    void prefill() {
        if (const std::optional<std::string> written = GitHubConnectFormPresenter::prefill(
                repository(), saved(), m_sources.projects.detectedRepository()))
            m_sources.projects.prefillDraft(kRepositoryDraft, *written, saved());
    }

    void recompute() {
        // Another project starts the form's own state afresh: its filter and new repository were
        // the previous project's.
        if (m_sources.projects.selectedID() != m_project) {
            // Noted first, so the reset happens once per switch. It comes before the state is
            // gathered, so the old filter and name are never rendered for the new project. The
            // drafts are not touched here.
            m_project = m_sources.projects.selectedID();
            m_query.clear();
            m_creatorOpen = false;
            m_newName.clear();
            m_newPrivate = true;
        }
        // Changes seen since the last burst: a new detection fills an empty field; a new list
        // without the typed repository clears the filter.
        if (m_sources.projects.detectedRepository() != m_detected) {
            // Noted before `prefill`, so a further run brought on by that write finds nothing new.
            // A field the user empties therefore stays empty until the detection changes.
            m_detected = m_sources.projects.detectedRepository();
            prefill();
        }
        if (m_sources.github.repositories() != m_repositories) {
            m_repositories = m_sources.github.repositories();
            // Reads the repository after the prefill above, so a name just filled in is the one
            // checked against the new list.
            if (GitHubConnectFormPresenter::clearsFilter(m_repositories, repository()))
                m_query.clear();
        }
        GitHubConnectFormPresenter::State state;
        state.token = token();
        state.repository = repository();
        state.tokenProblem = m_sources.github.tokenProblem(state.token);
        state.repositories = m_repositories;
        state.listLoading = m_sources.github.listLoading();
        state.listError = m_sources.github.listError();
        state.verifying = m_sources.github.verifying();
        state.checks = m_sources.github.checks();
        state.creating = m_sources.github.creating();
        state.created = m_sources.github.created();
        state.detectedRepository = m_detected;
        state.query = m_query;
        state.creatorOpen = m_creatorOpen;
        state.newName = m_newName;
        state.newPrivate = m_newPrivate;
        state.newNameProblem = m_sources.github.newRepositoryNameProblem(m_newName);
        state.locale = m_sources.settings.locale();
        // The raw values for the inputs, filled by position: the order must match the struct's.
        // The last is true only while a connection draft is held and the navigation is not pinned.
        GitHubConnectFormView::Fields fields{
            state.token,  state.repository,
            m_query,      m_newName,
            m_newPrivate, m_sources.projects.holdsConnectionDraft() && !m_sources.navigation.isPinned()};
        m_view->render(GitHubConnectFormPresenter::present(state), fields);
    }

    PageSources& m_sources;
    // None and empty differ: none follows the saved repository, while an empty string is itself
    // the starting value and hides the saved one.
    std::optional<std::string> m_initial;
    Uuid m_project;
    ChangeBurst* m_burst;
    GitHubConnectFormView* m_view = nullptr;
    std::string m_query;
    bool m_creatorOpen = false;
    std::string m_newName;
    // Starts private, and a switch of project returns it to private.
    bool m_newPrivate = true;
    // The list and the detection as last seen, kept so that `recompute` can tell a real change
    // from an unrelated signal.
    std::vector<RepositoryInfo> m_repositories;
    std::optional<std::string> m_detected;
};

} // namespace github_connect_form_detail

QWidget* createGitHubConnectForm(PageSources& sources, QWidget* parent) {
    return new github_connect_form_detail::GitHubConnectFormAdapter(sources, std::nullopt, parent);
}

// Here the given repository stands in for the saved one for as long as the form lives, even if the
// stored connection changes meanwhile.
QWidget* createGitHubConnectForm(PageSources& sources, const std::string& initialRepository,
                                 QWidget* parent) {
    return new github_connect_form_detail::GitHubConnectFormAdapter(sources, initialRepository, parent);
}

} // namespace quillbrook
