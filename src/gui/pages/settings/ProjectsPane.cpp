/*
 * Builds the Projects pane and joins it to the model. A recompute gathers the facets' values and
 * the typed name into a plain state, lets the presenter turn it into a view and renders that. It
 * runs once before the widget is returned, at each edit of the name, and through the change burst
 * when the projects, integrations or data change. Going the other way, the view's callbacks act on
 * the facets or on the settings screen's links, which hold the typed name between renders.
 */
#include "app/model/NotesFacet.h"
#include "gui/design/ActionOutcome.h"
#include "gui/design/ViewText.h"
#include "gui/pages/common/ChangeBurst.h"
#include "gui/pages/settings/ProjectsPaneView.h"
#include "gui/pages/settings/SettingsChoice.h"
#include "gui/pages/settings/SettingsPanes.h"

namespace quillbrook {

QWidget* createProjectsPane(PageSources& sources, const SettingsScreenLinks& links, QWidget* parent) {
    auto* view = new ProjectsPaneView(parent);
    ProjectsFacet& projects = sources.projects;
    IntegrationConnections& integrations = sources.integrations;
    DataFacet& data = sources.data;

    // The facets are captured by reference and must outlive the view; `links` is copied, so it
    // stays usable after this function has returned.
    const auto recompute = [view, &projects, &integrations, &data, links] {
        const WorkspaceProject& project = projects.selectedProject();
        ProjectsPanePresenter::State state;
        state.rename = links.rename();
        // Checked on every keystroke against the workspace itself, never a copy of it.
        state.nameProblem = ProjectsPanePresenter::nameProblem(projects.workspace(), state.rename);
        state.projectName = project.name;
        state.folderPath = project.folderPath;
        state.githubRepository = project.githubRepository;
        state.vercelLabel = projects.vercelLabel();
        state.connectedKinds = integrations.connectedKinds();
        state.projectCount = projects.workspace().projects().size();
        state.folderMessage = projects.folderMessage();
        state.workspaceError = data.workspaceError();
        state.notesRefusals = NotesFacet::refusals();
        view->render(ProjectsPanePresenter::present(state), state.rename);
    };
    auto* burst = new ChangeBurst(recompute, view);
    burst->follow(&projects, &ProjectsFacet::changed);
    burst->follow(&integrations, &IntegrationConnections::changed);
    burst->follow(&data, &DataFacet::changed);

    // The outcome is heard: the new name, else why the model refused it.
    const auto rename = [view, &projects, &data, links, burst] {
        const std::string name = links.rename();
        if (projects.renameProject(name)) {
            // Emptying the stored text makes the next recompute clear the field, hide the rename
            // button and show the new name as the placeholder. After a refusal the text stays,
            // ready to be corrected.
            links.setRename(std::string());
            ActionOutcome::tell(view,
                                ViewText::of(TextKey("Renamed to %@", {projects.selectedProject().name})));
        } else if (const auto& refusal = data.workspaceError()) {
            ActionOutcome::tell(view, ViewText::of(modelSentence(*refusal)));
        }
        // Asked for after a refusal too. The typed text lives behind the links, which are not
        // among the objects the burst follows.
        burst->schedule();
    };
    view->onRenameEdited = [links, recompute](const std::string& text) {
        links.setRename(text);
        // Runs at once, not through the burst, so that the name notice and the rename button keep
        // up with the typing.
        recompute();
    };
    view->onRenameSubmitted = [view, &projects, links, rename] {
        if (links.rename().empty())
            return;
        // Return renames only a name that passes the check; a refused one says why again.
        if (const auto problem = ProjectsPanePresenter::nameProblem(projects.workspace(), links.rename())) {
            ActionOutcome::tell(view, ViewText::of(*problem));
            return;
        }
        rename();
    };
    // The button needs no check here: the presenter enables it only for a typed name without a
    // problem.
    view->onRename = rename;
    view->onChooseFolder = [&projects] { projects.chooseFolder(); };
    view->onRemoveFolder = [&projects] { projects.removeFolder(); };
    view->onManageConnections = [links] { links.showPane(SettingsPane::integrations); };
    view->onRunSetup = [&sources] { sources.navigation.setShowOnboarding(true); };
    view->onRemoveProject = [links] { links.confirmRemoval(); };
    recompute();
    return view;
}

} // namespace quillbrook
