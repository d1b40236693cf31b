// The GitHub connection flow: the repository list, repository creation, the five-step
// verification that connects a repository, and the disconnection.
#include "app/model/ModelCore.h"

#include "app/model/ConnectionCommit.h"
#include "app/model/KeychainStore.h"
#include "app/platform/Background.h"
#include "core/github/GitHubClient.h"
#include "core/github/GitHubError.h"
#include "core/github/Repository.h"
#include "core/text/AppStrings.h"
#include "core/text/Whitespace.h"

#include <algorithm>

namespace quillbrook {

namespace model_github_connect {

// Joins the parts of a check's detail, so a passed access step reads like "owner/name · private ·
// main".
constexpr const char* kSeparator = " \u00b7 ";
// A checklist's detail shows at most this many characters of each of GitHub's texts it names
// (the repository's full name, its default branch), each gated as every shown provider text.
constexpr std::size_t kShownCharacters = 200;

} // namespace model_github_connect

// One verification under way: what it checks and what its reads returned so far.
struct ModelCore::GitHubConnectAttempt {
    // Identifies this verification in the GitHub request channel. Each background completion
    // compares it with m_github.requestID() and drops its result when they differ, because another
    // request has taken over since.
    Uuid requestID;
    CancellationToken cancellation;
    // The project selected when the verification began. The schedules and the failure record are
    // keyed by it at the end, rather than by whatever is selected then.
    Uuid projectID;
    std::string account;
    Repository repository;
    // The trimmed token; empty for public access.
    std::string token;
    // Empty until the pull request step succeeds. The finishing step of the commit dereferences it
    // without a check, so the commit may only be built after it is set.
    std::optional<GitHubSnapshot> snapshot;
    std::optional<Date> retryDate;

    // Turns the empty token of public access into no token at all, so the client is never handed
    // an empty string as a credential.
    std::optional<std::string> requestToken() const {
        return token.empty() ? std::nullopt : std::optional<std::string>(token);
    }
};

namespace model_github_connect {

// The sentence of a failed step: the error's own, and for a repository GitHub does not show
// without a token, how to reach a private one.
std::string failureText(const std::exception_ptr& error, bool withToken, const std::string& language) {
    // Rethrowing is how the stored exception gets its type back. GitHubError must be caught before
    // std::exception, or its kind would be lost and the hint about private repositories never
    // added.
    try {
        std::rethrow_exception(error);
    } catch (const GitHubError& gitHubError) {
        std::string text = AppStrings::text(gitHubError.what(), language);
        // Without a token, "not found" may also mean a private repository, so the hint follows the
        // error's sentence. With a token the same error stands alone.
        if (gitHubError.kind() == GitHubError::Kind::notFound && !withToken)
            text += " " + AppStrings::text("Private repositories need a fine-grained token with read access.",
                                           language);
        return text;
    } catch (const std::exception& other) {
        return AppStrings::text(other.what(), language);
    } catch (...) {
        return AppStrings::text("GitHub returned an unexpected response.", language);
    }
}

// For the list and creation calls, which refuse an empty token before sending anything. Passing
// true therefore keeps the private repository hint out of their messages.
std::string errorText(const std::exception_ptr& error, const std::string& language) {
    return failureText(error, true, language);
}

} // namespace model_github_connect

// Validation reports by throwing; this turns it into an optional sentence in the user's language.
// No value means the name is acceptable, which is how createRepository uses it as a gate.
std::optional<std::string> ModelCore::newRepositoryNameProblem(const std::string& name) const {
    try {
        (void)GitHubClient::validateNewRepositoryName(name);
        return std::nullopt;
    } catch (const std::exception& error) {
        return AppStrings::text(error.what(), m_settings.language());
    }
}

// The project's folder name wins; the project's own name is used only when there is no folder
// name.
std::string ModelCore::suggestedRepositoryName() const {
    const std::optional<std::string> folder = folderName();
    return Repository::suggestedName(folder ? *folder : selectedProject().name);
}

// Fills the repository list for a token. The call returns at once, and the outcome arrives through
// m_githubFlow: either a list, or an empty list with an error. A refused call changes nothing and
// reports nothing.
void ModelCore::loadRepositories(const std::string& token) {
    const std::string trimmed = trimWhitespace(token);
    // A creation owns the list once its request is out; a load waits until it has answered.
    if (trimmed.empty() || tokenProblem(trimmed) || m_githubFlow.listLoading() || m_githubFlow.creating())
        return;
    // The token belongs to this load alone. The completion checks it, so a load that was cancelled
    // cannot write over the state of whatever took the list after it.
    const CancellationToken cancellation = m_githubFlow.beginList();
    m_githubFlow.setListLoading(true);
    m_githubFlow.setListError(std::nullopt);
    const Uuid projectID = selectedProject().id();
    runInBackground(
        this, *m_networkPool,
        [client = m_githubClient, trimmed, cancellation] {
            // The work captures its inputs by value and leaves out this, so it reads no model
            // state while running in the pool.
            return client->repositories(trimmed, cancellation);
        },
        [this, cancellation, projectID](Outcome<std::vector<RepositoryInfo>> listed) {
            // Tested before any state is touched: a cancelled load no longer owns the loading
            // flag, and a list read for one project must not appear under another.
            if (cancellation.isCancelled() || selectedProject().id() != projectID)
                return;
            if (!listed.succeeded()) {
                // A failed load empties the list, so entries read earlier, perhaps with another
                // token, do not stay beside the error.
                m_githubFlow.setRepositories({});
                m_githubFlow.setListLoading(false);
                m_githubFlow.setListError(
                    model_github_connect::errorText(listed.error, m_settings.language()));
                return;
            }
            // Read before the move on the next line, after which the vector's content can no
            // longer be relied on.
            const bool empty = listed.value->empty();
            m_githubFlow.setRepositories(std::move(*listed.value));
            m_githubFlow.setListLoading(false);
            if (empty)
                m_githubFlow.setListError(
                    AppStrings::text("This token cannot read any repository. Fine-grained tokens "
                                     "list only the repositories you selected for them.",
                                     m_settings.language()));
        });
}

// Creates a repository and puts it at the head of the list. The completion receives the full name,
// and runs only when the creation succeeded and the same project is still selected; a failure is
// reported through the list error instead.
void ModelCore::createRepository(const std::string& name, bool isPrivate, const std::string& token,
                                 std::function<void(const std::string&)> completion) {
    const std::string trimmed = trimWhitespace(token);
    // A token is required even for a public repository. The name is checked exactly as it will be
    // sent, without trimming.
    if (m_githubFlow.creating() || trimmed.empty() || tokenProblem(trimmed) || newRepositoryNameProblem(name))
        return;
    // Set before the request goes out, so a second creation or a list load started meanwhile
    // returns at its first check.
    m_githubFlow.setCreating(true);
    m_githubFlow.setListError(std::nullopt);
    m_githubFlow.setCreated(std::nullopt);
    const Uuid projectID = selectedProject().id();
    // The creation takes the list's slot: a load under way is dropped, and its flag with it.
    m_githubFlow.beginList();
    // The dropped load's completion returns early and will not clear its own flag, so it is
    // cleared here.
    if (m_githubFlow.listLoading())
        m_githubFlow.setListLoading(false);
    runInBackground(
        this, *m_networkPool,
        // Once sent, a creation runs to its answer: its outcome is the only way to learn whether
        // the repository exists.
        [client = m_githubClient, name, isPrivate, trimmed] {
            return client->createRepository(name, isPrivate, trimmed, CancellationToken());
        },
        [this, projectID, completion = std::move(completion)](Outcome<RepositoryInfo> created) {
            // Cleared before the project check: the flag blocks loads and creations whichever
            // project is selected, so it must fall even when the rest of the answer is dropped.
            m_githubFlow.setCreating(false);
            if (selectedProject().id() != projectID)
                return;
            if (!created.succeeded()) {
                m_githubFlow.setListError(
                    model_github_connect::errorText(created.error, m_settings.language()));
                return;
            }
            const RepositoryInfo& repository = *created.value;
            std::vector<RepositoryInfo> repositories = m_githubFlow.repositories();
            // Removes an entry with the same full name first, so the list never shows the new
            // repository twice. With a/x and a/y listed, creating a/y gives a/y, a/x.
            std::erase_if(repositories, [&](const RepositoryInfo& listed) {
                return listed.fullName == repository.fullName;
            });
            repositories.insert(repositories.begin(), repository);
            m_githubFlow.setRepositories(repositories);
            m_githubFlow.setCreated(repository.fullName);
            if (completion)
                completion(repository.fullName);
        });
}

// Checks the format locally, then starts a chain: verifyGitHubAccess, verifyGitHubSnapshot, and
// the commit that stores the token and links the project. Each stage starts the next only on
// success, and progress shows in the checklist.
void ModelCore::connectGitHub(const std::string& repositoryText, const std::string& token) {
    using State = ConnectionCheck::State;
    using model_github_connect::kSeparator;
    // A disconnection under way ends first: its outcome decides what a new connection replaces.
    if (m_storageError || m_githubFlow.verifying() || m_github.disconnecting(selectedProject().id()))
        return;
    const std::string trimmed = trimWhitespace(token);
    // A local copy: changes to it show only once setChecks publishes them, which is why every
    // early return below publishes first.
    ConnectionChecks checks = githubConnectionChecks();
    m_githubFlow.setChecks(checks);

    // Constructing a Repository throws on text it cannot parse. The optional lets that happen
    // inside the try while the value stays usable after it.
    std::optional<Repository> repository;
    try {
        repository.emplace(repositoryText);
    } catch (const std::exception& error) {
        set(checks, "format", State::failed, AppStrings::text(error.what(), m_settings.language()));
        m_githubFlow.setChecks(checks);
        return;
    }
    if (const std::optional<std::string> problem = tokenProblem(trimmed)) {
        set(checks, "format", State::failed, *problem);
        m_githubFlow.setChecks(checks);
        return;
    }
    set(checks, "format", State::passed,
        repository->fullName() + kSeparator +
            AppStrings::text(trimmed.empty() ? "no token, public access" : "token provided",
                             m_settings.language()));
    set(checks, "access", State::running);
    m_githubFlow.setChecks(checks);

    // The verification takes over the GitHub request: a refresh in flight is disowned, and the
    // request is the user's, so turning automatic refresh off does not cancel it.
    const auto [requestID, cancellation] = m_github.begin(false);
    // The refresh that was disowned no longer owns the loading flag, so it is cleared here; the
    // verification shows its progress through the checklist.
    m_github.setLoading(false);
    const WorkspaceProject& project = selectedProject();
    // The fields are filled by position, so their order here must match the struct. The last two
    // start empty and are set by the snapshot step.
    auto attempt = std::make_shared<GitHubConnectAttempt>(GitHubConnectAttempt{
        requestID, cancellation, project.id(), project.credentialAccount(), *repository, trimmed, {}, {}});
    // Makes further connectGitHub calls return until endGitHubVerification or
    // forgetGitHubConnection clears it.
    m_githubFlow.setVerifying(true);
    verifyGitHubAccess(std::move(attempt));
}

// Second step: reads the repository's own record, which proves that it exists and that this token,
// or public access, can see it.
void ModelCore::verifyGitHubAccess(std::shared_ptr<GitHubConnectAttempt> attempt) {
    using State = ConnectionCheck::State;
    using model_github_connect::kSeparator;
    runInBackground(
        this, *m_networkPool,
        [client = m_githubClient, attempt] {
            return client->repositoryInfo(attempt->repository, attempt->requestToken(),
                                          attempt->cancellation);
        },
        [this, attempt](Outcome<RepositoryInfo> read) {
            if (m_github.requestID() != attempt->requestID)
                return;
            // Read afresh rather than carried over from the start, since this runs later and must
            // build on the list as it now stands.
            ConnectionChecks checks = m_githubFlow.checks();
            if (!read.succeeded()) {
                set(checks, "access", State::failed,
                    model_github_connect::failureText(read.error, !attempt->token.empty(),
                                                      m_settings.language()));
                m_githubFlow.setChecks(checks);
                endGitHubVerification();
                return;
            }
            const RepositoryInfo& info = *read.value;
            using model_github_connect::kShownCharacters;
            set(checks, "access", State::passed,
                firstLineExcerpt(info.fullName, kShownCharacters) + kSeparator +
                    AppStrings::text(info.isPrivate ? "private" : "public", m_settings.language()) +
                    kSeparator + firstLineExcerpt(info.defaultBranch, kShownCharacters));
            set(checks, "pulls", State::running);
            m_githubFlow.setChecks(checks);
            verifyGitHubSnapshot(attempt);
        });
}

// Third and fourth steps: one fetch answers both the pull request and the workflow run checks. It
// then hands the commit everything needed to finish, or to undo, the connection.
void ModelCore::verifyGitHubSnapshot(std::shared_ptr<GitHubConnectAttempt> attempt) {
    using State = ConnectionCheck::State;
    struct Read {
        GitHubSnapshot snapshot;
        std::optional<Date> retryDate;
    };
    runInBackground(
        this, *m_networkPool,
        [client = m_githubClient, attempt] {
            GitHubSnapshot snapshot =
                client->fetch(attempt->repository, attempt->requestToken(), attempt->cancellation);
            // Asked after the fetch and in the same job, so the date takes that fetch into account
            // and travels with its snapshot as one outcome.
            return Read{std::move(snapshot), client->retryDate(attempt->requestToken())};
        },
        [this, attempt](Outcome<Read> read) {
            if (m_github.requestID() != attempt->requestID)
                return;
            ConnectionChecks checks = m_githubFlow.checks();
            if (!read.succeeded()) {
                set(checks, "pulls", State::failed,
                    model_github_connect::failureText(read.error, !attempt->token.empty(),
                                                      m_settings.language()));
                m_githubFlow.setChecks(checks);
                endGitHubVerification();
                return;
            }
            if (selectedProject().id() != attempt->projectID)
                return;
            // Moved into the shared attempt because the commit's finishing step needs the snapshot
            // after this completion has returned.
            attempt->snapshot = std::move(read.value->snapshot);
            attempt->retryDate = read.value->retryDate;
            const GitHubSnapshot& snapshot = *attempt->snapshot;
            set(checks, "pulls", State::passed,
                AppStrings::format("%lld open pull requests readable", {snapshot.pullRequests.size()},
                                   m_settings.language()));
            // Unreadable workflow runs give a warning, not a failure: the connection still goes
            // ahead with pull requests alone.
            if (snapshot.actionsError)
                set(checks, "actions", State::warning,
                    AppStrings::text(*snapshot.actionsError, m_settings.language()) + " " +
                        AppStrings::text("Pull requests still work; CI status stays hidden.",
                                         m_settings.language()));
            else
                set(checks, "actions", State::passed,
                    AppStrings::format("%lld recent workflow runs readable", {snapshot.runs.size()},
                                       m_settings.language()));
            m_githubFlow.setChecks(checks);

            // Describes the GitHub side of a connection as data and callbacks for
            // commitConnection. The callbacks that need the attempt share ownership of it, so it
            // lives as long as they do.
            auto commit = std::make_shared<ConnectionCommit>();
            commit->channel = &m_github;
            commit->requestID = attempt->requestID;
            commit->account = attempt->account;
            commit->key = attempt->token;
            commit->draftsPrefix = "github";
            commit->storedDetail =
                AppStrings::text(attempt->token.empty() ? "Nothing to store for a public repository"
                                                        : "Token stored for this project only",
                                 m_settings.language());
            // Rereads the checklist on each call, so marking this step keeps the results already
            // published for the others.
            commit->mark = [this](State state, std::optional<std::string> detail) {
                ConnectionChecks current = m_githubFlow.checks();
                set(current, "keychain", state, std::move(detail));
                m_githubFlow.setChecks(current);
            };
            // The name as the user typed it, not as GitHub spells it.
            commit->link = [fullName = attempt->repository.fullName()](WorkspaceProject& project) {
                project.githubRepository = fullName;
            };
            // Captures the repository linked before this connection. Undoing a change from a/x to
            // a/y therefore restores a/x instead of leaving the project unlinked.
            commit->unlink = [previous = selectedProject().githubRepository](WorkspaceProject& project) {
                project.githubRepository = previous;
            };
            commit->linked = [](const WorkspaceProject& project) {
                return !project.githubRepository.empty();
            };
            commit->stop = [this] { endGitHubVerification(); };
            // Publishes the fetched data as the project's current GitHub state, so the connection
            // needs no second fetch to show something.
            commit->finish = [this, attempt] {
                m_github.setHasKey(!attempt->token.empty());
                const GitHubSnapshot& fetched = *attempt->snapshot;
                RefreshSchedule schedule;
                // Partial data counts as a failed refresh in the schedule, which also learns
                // whether the user has to act. The schedule starts new, so nothing from an earlier
                // connection carries over.
                if (fetched.actionsError)
                    schedule.failed(currentTime(), attempt->retryDate, fetched.actionsRequireUserAction);
                else
                    schedule.succeeded(currentTime(), attempt->retryDate);
                RefreshSchedules schedules = m_github.schedules();
                schedules[attempt->projectID] = schedule;
                m_github.setSchedules(schedules);
                m_github.forgetFailure(attempt->projectID);
                m_github.setError(std::nullopt);
                m_github.setSnapshot(attempt->snapshot);
                endGitHubVerification();
            };
            commitConnection(std::move(commit));
        });
}

// Ends the channel's request and the verifying flag together. Were the flag left set,
// connectGitHub would refuse every later attempt.
void ModelCore::endGitHubVerification() {
    m_github.finish();
    m_githubFlow.setVerifying(false);
}

// The cleanup receives the project's ID instead of assuming the selected one, because the
// selection may have changed by the time it runs.
void ModelCore::disconnectGitHub(DisconnectionDone done) {
    disconnectPolled(
        m_github, [this](const Uuid& projectID) { forgetGitHubConnection(projectID); }, std::move(done));
}

// Schedules and failures are kept per project and are cleared in either case. The snapshot, key
// flag, error and checklist belong to the project shown, so they are cleared only when that is the
// one disconnected.
void ModelCore::forgetGitHubConnection(const Uuid& projectID) {
    const auto unlink = [](WorkspaceProject& project) { project.githubRepository.clear(); };
    RefreshSchedules schedules = m_github.schedules();
    schedules.erase(projectID);
    m_github.setSchedules(schedules);
    m_github.forgetFailure(projectID);
    if (projectID != m_workspace.selectedID()) {
        // Another project is shown now: only the record of the one disconnected changes.
        updateProjectWithID(projectID, unlink);
        return;
    }
    // Comes before the clearing below, so that an answer still in flight cannot refill the state.
    m_github.disown();
    // With a storage error the workspace record is neither changed nor saved, while the state in
    // memory below is still cleared.
    if (!m_storageError) {
        m_workspace.updateSelected(unlink);
        publish(Field::workspace);
        saveWorkspace(false);
    }
    forgetConnectionMasks();
    m_github.setSnapshot(std::nullopt);
    m_github.setHasKey(false);
    m_github.setError(std::nullopt);
    m_github.setLoading(false);
    m_githubFlow.setChecks({});
    // A disowned verification returns early without reaching endGitHubVerification, so its flag
    // has to be cleared here.
    m_githubFlow.setVerifying(false);
    m_githubClient->clearCache();
}

} // namespace quillbrook
