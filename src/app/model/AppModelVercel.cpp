// The Vercel refresh road.
#include "app/model/AppModel.h"

#include "app/model/ProviderFailure.h"

#include "app/model/KeychainStore.h"
#include "app/platform/Background.h"
#include "core/transport/HttpHeaders.h"
#include "core/vercel/VercelClient.h"
#include "core/vercel/VercelError.h"

#include <algorithm>

namespace quillbrook {

// Reads the deployments of the selected project's Vercel projects in the background, then stores
// either one merged snapshot or an error text, and records the result in the project's schedule.
// The checks, the key and the request's identity are settled first; the worker then runs on
// copies, and the last lambda writes to the model only if its request is still the current one. A
// failure leaves the earlier snapshot in place, so old deployments stay visible beside the error.
void AppModel::refreshVercel(bool automatically) {
    const Date at = currentTime();
    if (m_vercelLoading || m_vercelVerifying || m_refreshSuspended)
        return;
    // Holds for automatic refreshes as well, in spite of the name: neither kind passes before the
    // schedule allows it.
    if (!vercelSchedule().allowsManualRefresh(at))
        return;
    const WorkspaceProject& project = selectedProject();
    if (!project.vercel || m_storageError)
        return;

    const Uuid projectID = project.id();
    std::optional<std::string> token;
    try {
        token =
            m_keychain->read(KeychainStore::Provider::vercel, project.credentialAccount(), !automatically);
        // An absent key, or one with a line break or control character that would change the
        // request it rides in, is never sent.
        if (!token || token->empty() || !isSafeHeaderValue(*token))
            throw VercelError(VercelError::Kind::missingToken);
    } catch (const std::exception& error) {
        setVercelError(std::string(error.what()));
        RefreshSchedules schedules = m_vercelSchedules;
        // No request was made, so there is no retry date; `true` marks a failure that waits for
        // the user, as `requiresUserAction` does below.
        schedules[projectID].failed(at, std::nullopt, true);
        setVercelSchedules(schedules);
        return;
    }

    m_vercelAutomaticRequest = automatically;
    setVercelLoading(true);
    setVercelError(std::nullopt);
    const Uuid requestID = Uuid::random();
    // The completion compares this id with its own copy, so a newer request makes an older answer
    // stale.
    m_vercelRequestID = requestID;
    CancellationToken cancellation;
    m_vercelTask = cancellation;

    // Either `deployments` or `error` is set, while `retryDate` can accompany both.
    struct Fetched {
        std::optional<std::vector<Deployment>> deployments;
        std::exception_ptr error;
        std::optional<Date> retryDate;
    };
    std::shared_ptr<VercelClient> client = m_vercelClient;
    // `project` refers to the model's data, which can change during the request, so the worker
    // takes the configurations and the key by value.
    runInBackground(
        this,
        [client, configurations = project.vercelProjects(), key = *token, cancellation] {
            Fetched fetched;
            try {
                // One project after another; the first failure fails the whole refresh.
                std::vector<Deployment> gathered;
                // With three projects and a failure in the second, the third is not asked and the
                // first's deployments are lost with `gathered`.
                for (const VercelConfiguration& configuration : configurations) {
                    cancellation.throwIfCancelled();
                    VercelSnapshot part = client->fetch(configuration, key, cancellation);
                    gathered.insert(gathered.end(), std::make_move_iterator(part.deployments.begin()),
                                    std::make_move_iterator(part.deployments.end()));
                }
                // Newest first; equal creation times keep the order of the projects.
                std::stable_sort(
                    gathered.begin(), gathered.end(),
                    [](const Deployment& a, const Deployment& b) { return a.created > b.created; });
                // Assigned only after every read and the sort, so a value here means a complete
                // result.
                fetched.deployments = std::move(gathered);
            } catch (...) {
                fetched.error = std::current_exception();
            }
            fetched.retryDate = client->retryDate(key);
            return fetched;
        },
        [this, requestID, cancellation](Outcome<Fetched> outcome) {
            // A cancelled or replaced request must not overwrite the state of what followed it.
            if (cancellation.isCancelled() || m_vercelRequestID != requestID || !outcome.succeeded())
                return;
            Fetched& fetched = outcome.get();
            // The finished request no longer counts as automatic: turning automatic refresh
            // off later must not cancel a request the user starts after it.
            m_vercelAutomaticRequest = false;
            const Uuid selected = selectedProject().id();
            const Date finished = currentTime();
            RefreshSchedules schedules = m_vercelSchedules;
            if (fetched.deployments) {
                // The snapshot and the schedule share one finish time.
                setVercelSnapshot(VercelSnapshot{std::move(*fetched.deployments), finished});
                setVercelLoading(false);
                schedules[selected].succeeded(finished, fetched.retryDate);
                setVercelSchedules(schedules);
                return;
            }
            const ProviderFailure failure = describeProviderFailure<VercelError>(fetched.error);
            setVercelError(failure.text);
            setVercelLoading(false);
            schedules[selected].failed(finished, fetched.retryDate, failure.requiresUserAction);
            setVercelSchedules(schedules);
        });
}

} // namespace quillbrook
