// The Vercel connection flow: the project list of a key, the verification of one to ten projects
// that connects them, and the disconnection.
#include "app/model/ModelCore.h"

#include "app/model/ConnectionCommit.h"
#include "app/model/KeychainStore.h"
#include "app/platform/Background.h"
#include "core/text/AppStrings.h"
#include "core/text/Whitespace.h"
#include "core/vercel/VercelClient.h"
#include "core/vercel/VercelError.h"

#include <iterator>

namespace quillbrook {

// One verification under way: the projects in the user's order and what was read so far.
struct ModelCore::VercelConnectAttempt {
    // The channel's request as it was at the start. Each read compares it with the current one and
    // drops its result when another request has taken over.
    Uuid requestID;
    CancellationToken cancellation;
    // The project selected at the start; the commit is prepared only while it is still selected,
    // and the refresh schedule is filed under this ID.
    Uuid projectID;
    std::string account;
    std::vector<VercelConfiguration> projects;
    std::string token;
    // One line per project read ("web: 12"), and the deployments of all of them.
    std::vector<std::string> lines;
    std::vector<Deployment> deployments;
    // Filled from the last project's read alone, then handed to the refresh schedule when the
    // connection is finished.
    std::optional<Date> retryDate;
};

namespace model_vercel_connect {

// Inclusive: 10 projects pass and 11 fail. The sentence shown on failure spells the bounds out
// itself, so the two must change together.
constexpr std::size_t kMaxProjects = 10;
// A checklist's detail names each project by at most this many characters (Vercel's own limit),
// gated as every shown provider text.
constexpr std::size_t kNameCharacters = 100;

std::string shownLabel(const VercelConfiguration& configuration) {
    return firstLineExcerpt(configuration.label(), kNameCharacters);
}

// The separator goes in front of a part only once there is text before it: "web" and "api" with ",
// " give "web, api", a single part stays bare and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// The error's own sentence; for one project's read, with `teamHint`, a project Vercel does not
// show or refuses may be a team project named without its team.
std::string errorText(const std::exception_ptr& error, bool teamHint, const std::string& language) {
    // Rethrowing is how the concrete type is recovered from the pointer. The Vercel handler stands
    // first because its error kind decides on the team hint, which a more general handler above it
    // would lose.
    try {
        std::rethrow_exception(error);
    } catch (const VercelError& vercelError) {
        std::string text = AppStrings::text(vercelError.what(), language);
        if (teamHint && (vercelError.kind() == VercelError::Kind::notFound ||
                         vercelError.kind() == VercelError::Kind::forbidden))
            text += " " + AppStrings::text("Team projects also need the team ID.", language);
        return text;
    } catch (const std::exception& other) {
        return AppStrings::text(other.what(), language);
    } catch (...) {
        // Whatever is thrown that is not a standard exception still gets a sentence, so the
        // checklist never shows a failure without a reason.
        return AppStrings::text(VercelError(VercelError::Kind::invalidResponse).what(), language);
    }
}

} // namespace model_vercel_connect

// Reads the projects a key can see on the network pool, then puts either the choices or an error
// text into the flow. Nothing is stored or connected here.
void ModelCore::loadVercelProjects(const std::string& token) {
    const std::string trimmed = trimWhitespace(token);
    // An empty or malformed key, or a second call while a list is loading, is ignored without a
    // message.
    if (trimmed.empty() || tokenProblem(trimmed) || m_vercelFlow.listLoading())
        return;
    // The job and the result handler share this cancellation, so a cancelled list can neither go
    // on reading nor fill in the choices afterwards.
    const CancellationToken cancellation = m_vercelFlow.beginList();
    m_vercelFlow.setListLoading(true);
    m_vercelFlow.setListError(std::nullopt);
    const Uuid projectID = selectedProject().id();
    runInBackground(
        this, *m_networkPool,
        [client = m_vercelClient, trimmed, cancellation] {
            return client->availableProjects(trimmed, cancellation);
        },
        [this, cancellation, projectID](Outcome<std::vector<VercelProjectChoice>> listed) {
            // The user may have moved on while the list was read: choices made for one project
            // must not appear under another.
            if (cancellation.isCancelled() || selectedProject().id() != projectID)
                return;
            // A failure also clears the choices, so projects listed for an earlier key cannot be
            // picked with this one. The team hint is off, since a list names no single project
            // that could lack its team.
            if (!listed.succeeded()) {
                m_vercelFlow.setChoices({});
                m_vercelFlow.setListLoading(false);
                m_vercelFlow.setListError(
                    model_vercel_connect::errorText(listed.error, false, m_settings.language()));
                return;
            }
            // Taken before the list is moved away, as a moved-from vector says nothing reliable
            // about what it held.
            const bool empty = listed.value->empty();
            m_vercelFlow.setChoices(std::move(*listed.value));
            m_vercelFlow.setListLoading(false);
            if (empty)
                m_vercelFlow.setListError(AppStrings::text(
                    "This token cannot see any project. Check the scope it was created with.",
                    m_settings.language()));
        });
}

// Checks the input, takes over the channel's request and starts the chain of reads in
// verifyVercelProject. The key and the project link are not stored here but by the commit that
// follows the last successful read.
void ModelCore::connectVercel(const std::vector<VercelConfiguration>& projects, const std::string& token) {
    using State = ConnectionCheck::State;
    // A disconnection under way ends first: its outcome decides what a new connection replaces.
    if (m_storageError || m_vercelFlow.verifying() || m_vercel.disconnecting(selectedProject().id()))
        return;
    const std::string trimmed = trimWhitespace(token);
    // A local copy: a mark set on it shows only once it is handed back with setChecks, which is
    // why each step ends with that call.
    ConnectionChecks checks = vercelConnectionChecks();
    m_vercelFlow.setChecks(checks);
    // Both input checks come before the channel's request is taken over, so a wrong selection or
    // key leaves a refresh in flight alone.
    if (projects.empty() || projects.size() > model_vercel_connect::kMaxProjects) {
        set(checks, "format", State::failed,
            AppStrings::text("Select between 1 and 10 projects.", m_settings.language()));
        m_vercelFlow.setChecks(checks);
        return;
    }
    // Space around the key is forgiven, space within it is not: " abc " goes on as "abc", while
    // "ab c" fails the format step.
    if (trimmed.empty() || containsWhitespace(trimmed)) {
        set(checks, "format", State::failed,
            AppStrings::text(VercelError(VercelError::Kind::missingToken).what(), m_settings.language()));
        m_vercelFlow.setChecks(checks);
        return;
    }
    std::vector<std::string> labels;
    for (const VercelConfiguration& configuration : projects)
        labels.push_back(model_vercel_connect::shownLabel(configuration));
    set(checks, "format", State::passed, model_vercel_connect::joined(labels, ", "));
    set(checks, "deployments", State::running);
    m_vercelFlow.setChecks(checks);

    // The verification takes over the Vercel request: a refresh in flight is disowned, and the
    // request is the user's, so turning automatic refresh off does not cancel it.
    const auto [requestID, cancellation] = m_vercel.begin(false);
    // The channel does not count as loading during a verification; the flow's verifying flag
    // stands for the work instead.
    m_vercel.setLoading(false);
    const WorkspaceProject& project = selectedProject();
    // Shared, and filled with copies, because the reads outlive this call and the arguments it was
    // given by reference.
    auto attempt = std::make_shared<VercelConnectAttempt>();
    attempt->requestID = requestID;
    attempt->cancellation = cancellation;
    attempt->projectID = project.id();
    attempt->account = project.credentialAccount();
    attempt->projects = projects;
    attempt->token = trimmed;
    // Raised before the first read starts. An executor may run its job in place, and a flag raised
    // after a verification that has already ended would stay up.
    m_vercelFlow.setVerifying(true);
    verifyVercelProject(std::move(attempt));
}

// Reads one project, adds its count and deployments to the attempt, and calls itself for the next.
// After the last one it builds the commit that stores the key and links the projects.
void ModelCore::verifyVercelProject(std::shared_ptr<VercelConnectAttempt> attempt) {
    using State = ConnectionCheck::State;
    struct Read {
        VercelSnapshot snapshot;
        // Asked after the last project only.
        std::optional<Date> retryDate;
    };
    // One project at a time, so the checklist shows each count as it arrives.
    const std::size_t index = attempt->lines.size();
    const bool last = index + 1 == attempt->projects.size();
    // The job works on its own copies of the configuration and the key. The attempt is changed
    // only in the result handler, so the worker and the model never write to it at the same time.
    runInBackground(
        this, *m_networkPool,
        [client = m_vercelClient, configuration = attempt->projects[index], token = attempt->token,
         cancellation = attempt->cancellation, last] {
            Read read{client->fetch(configuration, token, cancellation), std::nullopt};
            if (last)
                read.retryDate = client->retryDate(token);
            return read;
        },
        [this, attempt, index, last](Outcome<Read> read) {
            // Must come before anything is touched: a result whose request was replaced or
            // disowned belongs to no checklist on show.
            if (m_vercel.requestID() != attempt->requestID)
                return;
            ConnectionChecks checks = m_vercelFlow.checks();
            // One failed project fails the whole connection. The counts and deployments gathered
            // before it go with the attempt, and no commit is made.
            if (!read.succeeded()) {
                set(checks, "deployments", State::failed,
                    model_vercel_connect::errorText(read.error, true, m_settings.language()));
                m_vercelFlow.setChecks(checks);
                endVercelVerification();
                return;
            }
            std::vector<Deployment>& deployments = read.value->snapshot.deployments;
            attempt->lines.push_back(model_vercel_connect::shownLabel(attempt->projects[index]) + ": " +
                                     std::to_string(deployments.size()));
            // The deployments are moved over, so the read's own list must not be used for its
            // contents after this.
            attempt->deployments.insert(attempt->deployments.end(),
                                        std::make_move_iterator(deployments.begin()),
                                        std::make_move_iterator(deployments.end()));
            const std::string detail = model_vercel_connect::joined(attempt->lines, " \u00b7 ");
            if (!last) {
                set(checks, "deployments", State::running, detail);
                m_vercelFlow.setChecks(checks);
                // The line added above has moved the position on, so this call reads the next
                // project.
                verifyVercelProject(attempt);
                return;
            }
            // The commit below takes the previous links from the selected project, so it may be
            // built only while that is the project the attempt began with.
            if (selectedProject().id() != attempt->projectID)
                return;
            attempt->retryDate = read.value->retryDate;
            set(checks, "deployments", State::passed, detail);
            m_vercelFlow.setChecks(checks);

            auto commit = std::make_shared<ConnectionCommit>();
            commit->channel = &m_vercel;
            commit->requestID = attempt->requestID;
            commit->account = attempt->account;
            commit->key = attempt->token;
            commit->draftsPrefix = "vercel";
            commit->storedDetail =
                AppStrings::text("Token stored for this project only", m_settings.language());
            // Reads the checklist anew at each call, because it runs after this handler's copy may
            // have gone out of date.
            commit->mark = [this](State state, std::optional<std::string> text) {
                ConnectionChecks current = m_vercelFlow.checks();
                set(current, "keychain", state, std::move(text));
                m_vercelFlow.setChecks(current);
            };
            commit->link = [projects = attempt->projects](WorkspaceProject& project) {
                project.setVercelProjects(projects);
            };
            // The earlier list is captured now, before the link replaces it. Undoing therefore
            // brings back a former connection instead of leaving the project without one.
            commit->unlink = [previous = selectedProject().vercelProjects()](WorkspaceProject& project) {
                project.setVercelProjects(previous);
            };
            commit->linked = [](const WorkspaceProject& project) {
                return !project.vercelProjects().empty();
            };
            // The way out without success: verification ends, while schedule, error and snapshot
            // stay as they were.
            commit->stop = [this] { endVercelVerification(); };
            commit->finish = [this, attempt] {
                // The reads just made count as the first refresh: the next automatic one waits a
                // full interval, and the page shows these deployments at once.
                RefreshSchedule schedule;
                schedule.succeeded(currentTime(), attempt->retryDate);
                // The schedules are copied, changed for one project and set as a whole, which
                // keeps those of the other projects.
                RefreshSchedules schedules = m_vercel.schedules();
                schedules[attempt->projectID] = schedule;
                m_vercel.setSchedules(schedules);
                m_vercel.forgetFailure(attempt->projectID);
                m_vercel.setError(std::nullopt);
                // Moves the deployments out of the attempt, so finish can do its work only once.
                m_vercel.setSnapshot(VercelSnapshot::merged(std::move(attempt->deployments), currentTime()));
                endVercelVerification();
            };
            commitConnection(std::move(commit));
        });
}

// The common end of a failed read, a stopped commit and a finished one: it closes the channel's
// request and lowers the flag that keeps connectVercel from starting again.
void ModelCore::endVercelVerification() {
    m_vercel.finish();
    m_vercelFlow.setVerifying(false);
}

void ModelCore::disconnectVercel(DisconnectionDone done) {
    disconnectPolled(
        m_vercel, [this](const Uuid& projectID) { forgetVercelConnection(projectID); }, std::move(done));
}

// Removes what the model holds about one project's connection. The schedule and the remembered
// failure go in any case; the state on show is cleared only if the project is the selected one.
void ModelCore::forgetVercelConnection(const Uuid& projectID) {
    const auto unlink = [](WorkspaceProject& project) { project.setVercelProjects({}); };
    RefreshSchedules schedules = m_vercel.schedules();
    schedules.erase(projectID);
    m_vercel.setSchedules(schedules);
    m_vercel.forgetFailure(projectID);
    // The channel's snapshot, error and checklist belong to the selected project, so for another
    // one only its record is unlinked.
    if (projectID != m_workspace.selectedID()) {
        updateProjectWithID(projectID, unlink);
        return;
    }
    // Comes before the clearing below, so that a request still in flight cannot bring the old
    // snapshot back.
    m_vercel.disown();
    m_vercel.setLoading(false);
    // After a storage error the workspace is neither changed nor saved, yet the connection still
    // disappears from view.
    if (!m_storageError) {
        m_workspace.updateSelected(unlink);
        publish(Field::workspace);
        saveWorkspace(false);
    }
    forgetConnectionMasks();
    m_vercel.setSnapshot(std::nullopt);
    m_vercel.setError(std::nullopt);
    m_vercelFlow.setChecks({});
    m_vercelFlow.setVerifying(false);
    m_vercelClient->clearCache();
}

} // namespace quillbrook
