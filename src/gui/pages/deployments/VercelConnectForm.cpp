#include "gui/pages/deployments/VercelConnectForm.h"

#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/common/ConnectionOutcome.h"
#include "gui/pages/deployments/VercelConnectFormPresenter.h"
#include "gui/pages/deployments/VercelConnectFormView.h"

#include <QVBoxLayout>

namespace quillbrook {

namespace vercel_connect_form_detail {

constexpr const char* kTokenDraft = "vercel.token";
constexpr const char* kProjectDraft = "vercel.project";
constexpr const char* kTeamDraft = "vercel.team";
constexpr const char* kAddedDraft = "vercel.added";
constexpr const char* kTokenPage = "https://vercel.com/account/tokens";

// The adapter: the ticked projects are the form's own (seeded once from the saved ones, or the
// folder's project, and reconciled with every new list); the token, the manual fields and the
// projects added by hand are drafts of the model, so a form built anew keeps them.
class VercelConnectFormAdapter : public QWidget {
public:
    VercelConnectFormAdapter(PageSources& sources, QWidget* parent)
        : QWidget(parent), m_sources(sources), m_burst(new ChangeBurst([this] { recompute(); }, this)) {
        using Presenter = VercelConnectFormPresenter;
        VercelConnectFormView::Intents intents;
        intents.tokenEdited = [this](const std::string& text) {
            m_sources.projects.setDraft(kTokenDraft, text);
        };
        intents.projectEdited = [this](const std::string& text) {
            m_sources.projects.setDraft(kProjectDraft, text);
        };
        intents.teamEdited = [this](const std::string& text) {
            m_sources.projects.setDraft(kTeamDraft, text);
        };
        intents.loadProjects = [this] { m_sources.vercel.loadProjects(token()); };
        intents.toggled = [this](const std::string& projectID) {
            m_edited = true;
            toggle(projectID);
            m_burst->schedule();
        };
        intents.add = [this] {
            m_edited = true;
            if (Presenter::add(m_selected, m_sources.projects.draft(kProjectDraft),
                               m_sources.projects.draft(kTeamDraft))) {
                Presenter::Selection added = this->added();
                added.push_back(m_selected.back());
                m_sources.projects.setDraft(kAddedDraft, Presenter::addedDraft(added));
                m_sources.projects.setDraft(kProjectDraft, "");
                m_sources.projects.setDraft(kTeamDraft, "");
            }
            m_burst->schedule();
        };
        intents.connect = [this] {
            m_sources.vercel.connect(m_selected, token());
            ConnectionOutcome::follow(m_sources, ConnectedProvider::vercel(), this);
        };
        intents.openTokenPage = [this] { m_sources.navigation.openURL(kTokenPage); };
        m_view = new VercelConnectFormView(std::move(intents), this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);

        m_burst->follow(&m_sources.vercel, &VercelConnection::changed);
        m_burst->follow(&m_sources.projects, &ProjectsFacet::changed);
        m_burst->follow(&m_sources.settings, &SettingsFacet::changed);
        m_burst->follow(&m_sources.navigation, &NavigationFacet::changed);

        seed();
        recompute();
    }

private:
    // Seeded once per project, from its saved projects (else its folder's) and those added by
    // hand, then reconciled with the list already loaded: the ticks of one project never stay
    // for the next.
    void seed() {
        using Presenter = VercelConnectFormPresenter;
        m_project = m_sources.projects.selectedID();
        m_seededDetection = m_sources.projects.detectedVercelProjectID();
        m_edited = false;
        m_selected = Presenter::seed(m_sources.vercel.projects(),
                                     Presenter::detected(m_sources.projects.detectedVercelProjectID(),
                                                         m_sources.projects.detectedVercelTeamID()),
                                     added());
        m_choices = m_sources.vercel.choices();
        Presenter::reconcile(m_selected, m_choices, m_sources.projects.detectedVercelProjectID());
    }

    std::string token() const { return m_sources.projects.draft(kTokenDraft); }
    VercelConnectFormPresenter::Selection added() const {
        return VercelConnectFormPresenter::addedFromDraft(m_sources.projects.draft(kAddedDraft));
    }

    void toggle(const std::string& projectID) {
        using Presenter = VercelConnectFormPresenter;
        for (const VercelConfiguration& entry : m_selected)
            if (entry.projectID == projectID) {
                // A copy: unticking removes the entry it names.
                const VercelConfiguration ticked = entry;
                Presenter::toggle(m_selected, ticked);
                // An unticked project added by hand is not brought back by the next form.
                Presenter::Selection kept = added();
                if (std::erase_if(
                        kept, [&](const VercelConfiguration& hand) { return hand.projectID == projectID; }))
                    m_sources.projects.setDraft(kAddedDraft, Presenter::addedDraft(kept));
                return;
            }
        // A picker row: ticked only when the list's identifiers make a configuration.
        for (const VercelProjectChoice& choice : m_choices)
            if (choice.id() == projectID) {
                if (const std::optional<VercelConfiguration> configuration = choice.configuration())
                    Presenter::toggle(m_selected, *configuration);
                return;
            }
    }

    // A project's folder is read once the project has become current: a form made in between (the
    // page built as the switch is announced) was seeded without the folder's project. Until the
    // user ticks or adds one, the form follows what the folder names, as a form made now would.
    bool folderChangedSinceSeed() const {
        return !m_edited && m_sources.projects.detectedVercelProjectID() != m_seededDetection;
    }

    void recompute() {
        using Presenter = VercelConnectFormPresenter;
        if (m_sources.projects.selectedID() != m_project || folderChangedSinceSeed())
            seed();
        if (m_sources.vercel.choices() != m_choices) {
            m_choices = m_sources.vercel.choices();
            Presenter::reconcile(m_selected, m_choices, m_sources.projects.detectedVercelProjectID());
        }
        Presenter::State state;
        state.token = token();
        state.tokenProblem = m_sources.vercel.tokenProblem(state.token);
        state.manualProject = m_sources.projects.draft(kProjectDraft);
        state.manualTeam = m_sources.projects.draft(kTeamDraft);
        state.selected = m_selected;
        state.choices = m_choices;
        state.listLoading = m_sources.vercel.listLoading();
        state.listError = m_sources.vercel.listError();
        state.verifying = m_sources.vercel.verifying();
        state.checks = m_sources.vercel.checks();
        state.detectedProjectID = m_sources.projects.detectedVercelProjectID();
        VercelConnectFormView::Fields fields{state.token, state.manualProject, state.manualTeam,
                                             m_sources.projects.holdsConnectionDraft() &&
                                                 !m_sources.navigation.isPinned()};
        m_view->render(Presenter::present(state), fields);
    }

    PageSources& m_sources;
    ChangeBurst* m_burst;
    VercelConnectFormView* m_view = nullptr;
    Uuid m_project;
    // What the folder named when the form was seeded, and whether the user changed the ticks since.
    std::optional<std::string> m_seededDetection;
    bool m_edited = false;
    VercelConnectFormPresenter::Selection m_selected;
    std::vector<VercelProjectChoice> m_choices;
};

} // namespace vercel_connect_form_detail

QWidget* createVercelConnectForm(PageSources& sources, QWidget* parent) {
    return new vercel_connect_form_detail::VercelConnectFormAdapter(sources, parent);
}

} // namespace quillbrook
