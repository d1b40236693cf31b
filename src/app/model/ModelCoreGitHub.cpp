// Project activation and the GitHub refresh road.
#include "app/model/ModelCore.h"

#include "app/integrations/BusinessIntegrations.h"

#include "app/model/ProviderRefresh.h"
#include "core/github/GitHubClient.h"
#include "core/github/GitHubError.h"
#include "core/github/Repository.h"
#include "core/integrations/IntegrationConnection.h"
#include "core/transport/HttpHeaders.h"
#include "core/vercel/VercelConfiguration.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

namespace model_editing {

// An upper bound of what a project takes in the stored form, from the sizes of its fields alone:
// a text byte takes at most six bytes escaped ("\u001f"), a byte field four thirds in Base64, and
// every field, key and record adds a little. Cheap enough for every keystroke; only a project
// whose bound comes near the file cap is encoded to be measured.
std::size_t storedSizeBound(const WorkspaceProject& project) {
    constexpr std::size_t kEscaped = 6;
    constexpr std::size_t kPerRecord = 512;
    const auto text = [](const std::optional<std::string>& value) { return value ? value->size() : 0; };
    const auto bytes = [](const std::optional<std::string>& value) {
        return value ? value->size() / 3 * 4 + 4 : 0;
    };
    std::size_t texts = project.name.size() + project.githubRepository.size() + project.note.size() +
                        project.focusIntent.size() + text(project.folderPath) +
                        text(project.linearProjectID) + text(project.gitlabProject) +
                        text(project.datafastWebsiteID) + text(project.sentryProject) +
                        text(project.supabaseProject) + project.credentialAccount().size();
    std::size_t total = bytes(project.folderBookmark) + bytes(project.noteFormatting) + 4 * kPerRecord;
    for (const VercelConfiguration& configuration : project.vercelProjects())
        total += kEscaped * configuration.toJson().dump().size() + kPerRecord;
    if (project.snippets)
        for (const CodeSnippet& snippet : *project.snippets) {
            texts += snippet.title.size() + snippet.language.size() + snippet.body.size();
            total += bytes(snippet.formatting) + kPerRecord;
        }
    return total + kEscaped * texts;
}

} // namespace model_editing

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

bool ModelCore::applyProjectChange(const std::function<void(WorkspaceProject&)>& change) {
    if (m_storageError || m_removingProject)
        return false;
    // An edit that would make the stored workspace larger than its file may be is refused here,
    // where the user made it, instead of failing every later save.
    WorkspaceProject edited = selectedProject();
    change(edited);
    if (m_otherProjectsBytes &&
        *m_otherProjectsBytes + model_editing::storedSizeBound(edited) > Workspace::maxDocumentBytes) {
        // Close to the cap the bound is not enough: measure the project's stored form.
        std::size_t editedBytes = Workspace::maxDocumentBytes;
        try {
            editedBytes = Workspace(edited).encode().size();
        } catch (const std::exception&) {
        }
        if (*m_otherProjectsBytes + editedBytes > Workspace::maxDocumentBytes) {
            setWorkspaceError(std::string(kWorkspaceFullMessage));
            return false;
        }
    }
    m_workspace.updateSelected([&](WorkspaceProject& project) { project = std::move(edited); });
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
