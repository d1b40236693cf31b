// Project activation and the GitHub refresh road.
#include "app/model/ModelCore.h"

#include "app/integrations/BusinessIntegrations.h"

#include "app/model/ProviderRefresh.h"
#include "core/github/GitHubClient.h"
#include "core/github/GitHubError.h"
#include "core/github/Repository.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/transport/HttpHeaders.h"

namespace quillbrook {

void ModelCore::activateProject() {
    activate(true);
}

void ModelCore::activate(bool save) {
    // The integrations forget the previous project's reads, data and checklists.
    if (m_integrations)
        m_integrations->reset();
    // Work of the previous project is disowned first, so nothing it delivers lands here. Its
    // automatic flags go with it: they describe requests that no longer exist.
    for (ProviderChannelState* channel :
         {static_cast<ProviderChannelState*>(&m_github), static_cast<ProviderChannelState*>(&m_vercel)})
        channel->disown();
    forgetConnectionMasks();
    m_github.setSnapshot(std::nullopt);
    m_vercel.setSnapshot(std::nullopt);
    // A failure stays with its project until one of its requests succeeds: while the back-off keeps
    // the retry away, the project selected again still shows that its last refresh failed.
    m_github.setError(m_github.failureOf(selectedProject().id()));
    m_vercel.setError(m_vercel.failureOf(selectedProject().id()));
    m_github.setLoading(false);
    m_vercel.setLoading(false);
    setWorkspaceError(std::nullopt);
    // A failed export, import or erase is old news in another project.
    if (m_dataMessageIsFailure)
        setDataMessage(std::nullopt);
    m_githubFlow.setChecks({});
    m_vercelFlow.setChecks({});
    m_githubFlow.setVerifying(false);
    m_vercelFlow.setVerifying(false);
    m_githubFlow.cancelList();
    m_vercelFlow.cancelList();
    m_githubFlow.setRepositories({});
    m_vercelFlow.setChoices({});
    m_githubFlow.setListLoading(false);
    m_vercelFlow.setListLoading(false);
    m_githubFlow.setListError(std::nullopt);
    m_vercelFlow.setListError(std::nullopt);
    m_githubFlow.setCreating(false);
    m_githubFlow.setCreated(std::nullopt);
    setFolderMessage(std::nullopt);
    detectFromFolder();
    m_changingProject = true;
    setNote(selectedProject().note);
    setNoteFormatting(selectedProject().noteFormatting);
    setFocusIntent(selectedProject().focusIntent);
    m_changingProject = false;
    loadCredentialStatus();
    measureWorkspace();
    if (save)
        saveWorkspace(false);
    refreshIfNeeded();
    // The page shown may be one the new project lacks (another project's integration).
    keepSelectedTabAvailable();
}

bool ModelCore::updateProject(bool debounced, const std::function<void(WorkspaceProject&)>& change) {
    if (!applyProjectChange(change))
        return false;
    saveWorkspace(debounced);
    return true;
}

void ModelCore::updateProjectAndSave(const std::function<void(WorkspaceProject&)>& change,
                                     std::function<void(bool)> stored) {
    if (!applyProjectChange(change)) {
        stored(false);
        return;
    }
    // This write carries every edit a waiting save would have written.
    if (m_pendingSave) {
        m_scheduler.cancel(*m_pendingSave);
        m_pendingSave.reset();
    }
    writeWorkspace(
        m_workspace, [stored] { stored(true); }, [stored] { stored(false); });
}

void ModelCore::restoreProjectConnection(const WorkspaceProject& before, IntegrationKind kind) {
    if (selectedProject().id() != before.id())
        return;
    m_workspace.updateSelected([&](WorkspaceProject& project) {
        setConnected(project, kind, quillbrook::isConnected(before, kind), savedScope(before, kind));
    });
    publish(Field::workspace);
}

bool ModelCore::updateFields(bool debounced, const EditedFields& fields,
                             const std::function<void(WorkspaceProject&)>& change) {
    if (!applyProjectChange(change, fields))
        return false;
    saveWorkspace(debounced);
    return true;
}

std::size_t ModelCore::selectedProjectBytes() {
    if (!m_selectedProjectBytes || m_selectedProjectBytes->changes != m_workspaceChanges)
        m_selectedProjectBytes =
            MeasuredProject{m_workspaceChanges, Workspace(selectedProject()).encode().size()};
    return m_selectedProjectBytes->bytes;
}

bool ModelCore::applyProjectChange(const std::function<void(WorkspaceProject&)>& change,
                                   const std::optional<EditedFields>& fields) {
    if (m_storageError || m_removingProject)
        return false;
    // An edit that would make the stored workspace larger than its file may be is refused here,
    // where the user made it, instead of failing every later save. It is measured by what it
    // changes: the fields it names, or else the fields and snippets that differ after it.
    std::optional<WorkspaceProject> edited;
    std::optional<std::size_t> editedBytes;
    if (m_otherProjectsBytes) {
        try {
            std::ptrdiff_t growth = 0;
            if (fields) {
                const WorkspaceProject& project = selectedProject();
                WorkspaceProject before(project.id(), project.credentialAccount());
                if (fields->note)
                    before.note = project.note;
                if (fields->noteFormatting)
                    before.noteFormatting = project.noteFormatting;
                if (fields->focusIntent)
                    before.focusIntent = project.focusIntent;
                if (fields->snippet && project.snippets) {
                    before.snippets.emplace();
                    for (const CodeSnippet& snippet : *project.snippets)
                        if (snippet.id() == *fields->snippet) {
                            before.snippets->push_back(snippet);
                            break;
                        }
                }
                WorkspaceProject after = before;
                change(after);
                growth = Workspace::storedGrowth(before, after);
            } else {
                edited = selectedProject();
                change(*edited);
                growth = Workspace::storedGrowth(selectedProject(), *edited);
            }
            editedBytes =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(selectedProjectBytes()) + growth);
        } catch (const std::exception&) {
            // What cannot be measured is not taken.
            setWorkspaceError(std::string(kWorkspaceFullMessage));
            return false;
        }
        if (*m_otherProjectsBytes + *editedBytes > Workspace::maxDocumentBytes) {
            setWorkspaceError(std::string(kWorkspaceFullMessage));
            return false;
        }
    }
    if (edited)
        m_workspace.updateSelected([&](WorkspaceProject& project) { project = std::move(*edited); });
    else
        m_workspace.updateSelected(change);
    // The publication below is the change this measurement describes.
    if (editedBytes)
        m_selectedProjectBytes = MeasuredProject{m_workspaceChanges + 1, *editedBytes};
    publish(Field::workspace);
    return true;
}

void ModelCore::refreshGitHub(bool automatically) {
    const WorkspaceProject& project = selectedProject();
    // A project without a repository does not use GitHub: nothing is read and no failure is kept.
    if (m_githubFlow.verifying() || project.githubRepository.empty())
        return;
    std::shared_ptr<GitHubClient> client = m_githubClient;
    ProviderRefreshRoad<GitHubSnapshot> road;
    road.account = project.credentialAccount();
    road.prepare = [this, name = project.githubRepository](const std::optional<std::string>& token) {
        // A stored name that is not a repository fails here, before anything is sent.
        (void)Repository(name);
        // A key with a line break or control character would change the request it rides in:
        // it is never sent, and the user has to replace it.
        if (token && !isSafeHeaderValue(*token))
            throw GitHubError(GitHubError::Kind::unauthorized);
        m_github.setHasKey(token.has_value());
    };
    road.fetch = [client, name = project.githubRepository](const std::optional<std::string>& token,
                                                           const CancellationToken& cancellation) {
        return client->fetch(Repository(name), token, cancellation);
    };
    road.retryDate = [client](const std::optional<std::string>& token) { return client->retryDate(token); };
    road.describe = [](const std::exception_ptr& error) {
        return describeProviderFailure<GitHubError>(error);
    };
    // A snapshot whose CI read failed is shown, and the schedule still counts the failure.
    road.settle = [](GitHubSnapshot& snapshot, Date) -> std::optional<bool> {
        if (!snapshot.actionsError)
            return std::nullopt;
        return snapshot.actionsRequireUserAction;
    };
    startProviderRefresh(m_github, std::move(road), automatically);
}

} // namespace quillbrook
