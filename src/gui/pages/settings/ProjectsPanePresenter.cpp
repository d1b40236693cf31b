/*
 * Turns the state of the selected project into the texts and switches the pane shows. `present`
 * builds a fresh view from the state alone and keeps nothing between calls. The name check stands
 * apart because it needs the workspace: the caller runs `nameProblem` first and puts its result
 * into the state together with the name it was run on.
 */
#include "gui/pages/settings/ProjectsPanePresenter.h"

#include "core/workspace/Workspace.h"
#include "gui/pages/settings/SettingsChoice.h"

#include <algorithm>

namespace quillbrook {

std::optional<TextKey> ProjectsPanePresenter::nameProblem(const Workspace& workspace,
                                                          const std::string& rename) {
    if (rename.empty())
        return std::nullopt;
    const std::optional<WorkspaceError::Kind> problem = workspace.renameProblem(rename);
    if (!problem)
        return std::nullopt;
    // The error's own sentence serves as the text key.
    return TextKey(WorkspaceError(*problem).what());
}

// Any value that is set counts as connected, even an empty string, so a caller that uses an empty
// string for "none" has to turn it into no value first, as `present` does for GitHub.
ProjectsPanePresenter::ConnectionValue
ProjectsPanePresenter::connectionValue(const std::optional<std::string>& value) {
    if (value)
        return ConnectionValue{ShownText::plain(*value), false};
    return ConnectionValue{ShownText::key("Not connected"), true};
}

std::optional<std::string> ProjectsPanePresenter::connectedIntegrations(std::vector<IntegrationKind> kinds) {
    if (kinds.empty())
        return std::nullopt;
    // `std::unique` drops only neighbours that are equal, so the sort must come first. The list is
    // this function's own copy; the caller's order is untouched.
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    std::string joined;
    for (const IntegrationKind kind : kinds) {
        if (!joined.empty())
            joined += ", ";
        joined += title(kind);
    }
    return joined;
}

ProjectsPanePresenter::View ProjectsPanePresenter::present(const State& state) {
    View view;
    view.placeholder = ShownText::plain(state.projectName);
    view.showsRenameButton = !state.rename.empty();
    // Relies on `nameProblem` having been computed for this same `rename`.
    view.renameEnabled = submits(state);
    if (state.nameProblem)
        view.nameNotice = ShownText(*state.nameProblem);
    if (state.folderMessage)
        view.notices.push_back(modelSentence(*state.folderMessage));
    // The comparison is by exact text: an error that matches no refusal to the letter is shown
    // here.
    if (state.workspaceError && std::find(state.notesRefusals.begin(), state.notesRefusals.end(),
                                          *state.workspaceError) == state.notesRefusals.end())
        view.notices.push_back(modelSentence(*state.workspaceError));

    // An empty path counts as no folder, just like a missing one.
    const bool hasFolder = state.folderPath && !state.folderPath->empty();
    view.folderDetail = hasFolder
                            ? ShownText::plain(*state.folderPath)
                            : ShownText::key("Read only. Detects the GitHub remote and the Vercel link.");
    view.showsRemoveFolder = hasFolder;
    view.chooseFolderLabel = hasFolder ? TextKey{"Change…"} : TextKey{"Choose…"};

    view.github = connectionValue(
        state.githubRepository.empty() ? std::nullopt : std::optional<std::string>(state.githubRepository));
    view.vercel = connectionValue(state.vercelLabel);
    view.otherTools = connectionValue(connectedIntegrations(state.connectedKinds));

    // With two projects one may go; with one, the button is disabled and the detail says why.
    view.removalEnabled = state.projectCount >= 2;
    view.removalDetail = view.removalEnabled
                             ? TextKey{"Deletes its notes and credentials from this computer. Nothing "
                                       "changes on GitHub, Vercel or other tools."}
                             : TextKey{"The only project cannot be removed."};
    return view;
}

} // namespace quillbrook
