// Project activation and the GitHub refresh road.
#include "app/model/AppModel.h"

#include "app/model/ProviderFailure.h"

#include "app/model/KeychainStore.h"
#include "app/platform/Background.h"
#include "core/github/GitHubClient.h"
#include "core/github/GitHubError.h"
#include "core/github/Repository.h"
#include "core/transport/HttpHeaders.h"

namespace quillbrook {

// The order matters: old requests are disowned, the state they filled is emptied, the new
// project's values are loaded, and only then is a refresh considered. A refresh started any
// earlier would have its results or its loading flag wiped by the resets.
void AppModel::activateProject() {
    // Work of the previous project is disowned first, so nothing it delivers lands here. Its
    // automatic flags go with it: they describe requests that no longer exist.
    m_requestID = Uuid::random();
    m_vercelRequestID = Uuid::random();
    // Cancelling alone is not enough, since a result may already be on its way back. The fresh
    // request ids above turn that one away, because a completion compares its id before it writes
    // anything.
    for (auto* task : {&m_refreshTask, &m_vercelTask})
        if (*task) {
            (*task)->cancel();
            task->reset();
        }
    m_githubAutomaticRequest = false;
    m_vercelAutomaticRequest = false;
    setSnapshot(std::nullopt);
    setVercelSnapshot(std::nullopt);
    setConnectionError(std::nullopt);
    setVercelError(std::nullopt);
    // Has to be cleared by hand: a disowned completion returns before it reaches its own
    // setIsLoading(false), and refresh() does nothing while the flag is set.
    setIsLoading(false);
    setVercelLoading(false);
    setWorkspaceError(std::nullopt);
    setGithubChecks({});
    setVercelChecks({});
    setGithubVerifying(false);
    setVercelVerifying(false);
    for (auto* task : {&m_listTask, &m_vercelListTask})
        if (*task) {
            (*task)->cancel();
            task->reset();
        }
    setGithubRepositories({});
    setVercelChoices({});
    setGithubListLoading(false);
    setVercelListLoading(false);
    setGithubListError(std::nullopt);
    setVercelListError(std::nullopt);
    setGithubCreating(false);
    setGithubCreated(std::nullopt);
    setFolderMessage(std::nullopt);
    detectFromFolder();
    // The flag is up exactly while the project's own values are copied into the model, so that
    // code reached from these setters can tell loading from editing.
    m_changingProject = true;
    setNote(selectedProject().note);
    setNoteFormatting(selectedProject().noteFormatting);
    setFocusIntent(selectedProject().focusIntent);
    m_changingProject = false;
    // Comes before refreshIfNeeded(), whose next check time depends on m_hasToken.
    loadCredentialStatus();
    saveWorkspace(false);
    refreshIfNeeded();
}

// After a storage error the change is dropped entirely, in memory too, so the model does not show
// an edit it cannot keep. Otherwise the change is published before the save is asked for.
void AppModel::updateProject(bool debounced, const std::function<void(WorkspaceProject&)>& change) {
    if (m_storageError)
        return;
    m_workspace.updateSelected(change);
    publish(Field::workspace);
    saveWorkspace(debounced);
}

// Starts a GitHub fetch for the selected project, or returns silently when one is running, a
// verification is under way, updates are suspended, storage has failed or the schedule forbids it.
// The work runs in the background and the completion updates the state.
void AppModel::refresh(bool automatically) {
    const Date at = currentTime();
    if (m_isLoading || m_githubVerifying || m_refreshSuspended || m_storageError ||
        !githubSchedule().allowsManualRefresh(at))
        return;

    const WorkspaceProject& project = selectedProject();
    const Uuid projectID = project.id();
    // Edits a copy of the map and hands it back through the setter, so the change is not made
    // behind the setter's back. Indexing creates a default schedule for a project that has none
    // yet.
    const auto recordFailure = [this, projectID](Date when, std::optional<Date> serverRetryAt,
                                                 bool requiresUser) {
        RefreshSchedules schedules = m_githubSchedules;
        schedules[projectID].failed(when, serverRetryAt, requiresUser);
        setGithubSchedules(schedules);
    };

    std::optional<Repository> repository;
    std::optional<std::string> token;
    // A malformed repository name, a failed key lookup and an unusable key all end in the same
    // handler. It records a failure that requires the user, which makes refreshIfNeeded() skip
    // this project. A key that is simply absent is no error: the fetch goes ahead with an empty
    // token.
    try {
        repository.emplace(project.githubRepository);
        token =
            m_keychain->read(KeychainStore::Provider::github, project.credentialAccount(), !automatically);
        // A key with a line break or control character would change the request it rides in:
        // it is never sent, and the user has to replace it.
        if (token && !isSafeHeaderValue(*token))
            throw GitHubError(GitHubError::Kind::unauthorized);
    } catch (const std::exception& error) {
        setConnectionError(std::string(error.what()));
        recordFailure(at, std::nullopt, true);
        return;
    }

    setHasToken(token.has_value());
    m_githubAutomaticRequest = automatically;
    setIsLoading(true);
    setConnectionError(std::nullopt);
    if (m_refreshTask)
        m_refreshTask->cancel();
    const Uuid requestID = Uuid::random();
    m_requestID = requestID;
    CancellationToken cancellation;
    m_refreshTask = cancellation;

    // Carries the exception as a value, so the retry date can travel back with a failed fetch as
    // well as with a successful one.
    struct Fetched {
        std::optional<GitHubSnapshot> snapshot;
        std::exception_ptr error;
        std::optional<Date> retryDate;
    };
    // The background job holds its own shared pointer, so the client outlives the fetch even if
    // the model lets go of it.
    std::shared_ptr<GitHubClient> client = m_githubClient;
    runInBackground(
        this,
        [client, repository = *repository, token, cancellation] {
            Fetched fetched;
            try {
                fetched.snapshot = client->fetch(repository, token, cancellation);
            } catch (...) {
                fetched.error = std::current_exception();
            }
            // Asked after the fetch on both paths, so it can reflect what the provider has just
            // answered.
            fetched.retryDate = client->retryDate(token);
            return fetched;
        },
        [this, requestID, cancellation](Outcome<Fetched> outcome) {
            if (cancellation.isCancelled() || m_requestID != requestID || !outcome.succeeded())
                return;
            Fetched& fetched = outcome.get();
            // The finished request no longer counts as automatic: turning automatic refresh
            // off later must not cancel a request the user starts after it.
            m_githubAutomaticRequest = false;
            // A result from before a project activation does not get this far, because
            // activateProject() replaces the id checked above. The outcome is therefore not
            // charged to the newly selected project.
            const Uuid selected = selectedProject().id();
            const Date finished = currentTime();
            RefreshSchedules schedules = m_githubSchedules;
            if (fetched.snapshot) {
                // Both values are read before the snapshot is moved away below. A snapshot whose
                // actions part failed is still shown, but the schedule counts it as a failure.
                const bool actionsFailed = fetched.snapshot->actionsError.has_value();
                const bool actionsRequireUser = fetched.snapshot->actionsRequireUserAction;
                setSnapshot(std::move(fetched.snapshot));
                setIsLoading(false);
                if (actionsFailed)
                    schedules[selected].failed(finished, fetched.retryDate, actionsRequireUser);
                else
                    schedules[selected].succeeded(finished, fetched.retryDate);
                setGithubSchedules(schedules);
                return;
            }
            const ProviderFailure failure = describeProviderFailure<GitHubError>(fetched.error);
            setConnectionError(failure.text);
            setIsLoading(false);
            schedules[selected].failed(finished, fetched.retryDate, failure.requiresUserAction);
            setGithubSchedules(schedules);
        });
}

} // namespace quillbrook
