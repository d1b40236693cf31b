// Project activation and the GitHub refresh road.
#include "app/model/AppModel.h"

#include "core/github/GitHubClient.h"

namespace quillbrook {

void AppModel::activateProject() {
    m_requestID = Uuid::random();
    m_vercelRequestID = Uuid::random();
    for (auto* task : {&m_refreshTask, &m_vercelTask})
        if (*task) {
            (*task)->cancel();
            task->reset();
        }
    setSnapshot(std::nullopt);
    setVercelSnapshot(std::nullopt);
    setConnectionError(std::nullopt);
    setVercelError(std::nullopt);
    setIsLoading(false);
    setVercelLoading(false);
    m_githubAutomaticRequest = false;
    m_vercelAutomaticRequest = false;
    setWorkspaceError(std::nullopt);
    setFolderMessage(std::nullopt);
    detectFromFolder();
    m_changingProject = true;
    setNote(selectedProject().note);
    setNoteFormatting(selectedProject().noteFormatting);
    setFocusIntent(selectedProject().focusIntent);
    m_changingProject = false;
    loadCredentialStatus();
    saveWorkspace(false);
    refreshIfNeeded();
}

void AppModel::updateProject(bool debounced, const std::function<void(WorkspaceProject&)>& change) {
    if (m_storageError)
        return;
    m_workspace.updateSelected(change);
    publish(Field::workspace);
    saveWorkspace(debounced);
}

void AppModel::refresh(bool) {}

} // namespace quillbrook
