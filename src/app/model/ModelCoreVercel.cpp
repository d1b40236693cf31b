// The Vercel refresh road.
#include "app/model/ModelCore.h"

#include "app/model/ProviderRefresh.h"
#include "core/transport/HttpHeaders.h"
#include "core/vercel/VercelClient.h"
#include "core/vercel/VercelError.h"

#include <iterator>

namespace quillbrook {

void ModelCore::refreshVercel(bool automatically) {
    const WorkspaceProject& project = selectedProject();
    if (m_vercelFlow.verifying() || !project.vercel)
        return;
    std::shared_ptr<VercelClient> client = m_vercelClient;
    ProviderRefreshRoad<VercelSnapshot> road;
    road.account = project.credentialAccount();
    road.prepare = [](const std::optional<std::string>& token) {
        // An absent key, or one with a line break or control character that would change the
        // request it rides in, is never sent.
        if (!token || token->empty() || !isSafeHeaderValue(*token))
            throw VercelError(VercelError::Kind::missingToken);
    };
    road.fetch = [client, configurations = project.vercelProjects()](const std::optional<std::string>& token,
                                                                     const CancellationToken& cancellation) {
        // One project after another; the first failure fails the whole refresh.
        std::vector<Deployment> gathered;
        for (const VercelConfiguration& configuration : configurations) {
            cancellation.throwIfCancelled();
            VercelSnapshot part = client->fetch(configuration, *token, cancellation);
            gathered.insert(gathered.end(), std::make_move_iterator(part.deployments.begin()),
                            std::make_move_iterator(part.deployments.end()));
        }
        // Stamped when the result is folded in.
        return VercelSnapshot::merged(std::move(gathered), Date());
    };
    road.retryDate = [client](const std::optional<std::string>& token) { return client->retryDate(token); };
    road.describe = [](const std::exception_ptr& error) {
        return describeProviderFailure<VercelError>(error);
    };
    road.settle = [](VercelSnapshot& snapshot, Date finished) -> std::optional<bool> {
        snapshot.fetchedAt = finished;
        return std::nullopt;
    };
    startProviderRefresh(m_vercel, std::move(road), automatically);
}

} // namespace quillbrook
