/*
 * Sorts its own by-value list of deployments by creation time, latest first, then moves it into
 * the snapshot, so no deployment is copied here.
 */
#include "core/vercel/VercelSnapshot.h"

#include <algorithm>
#include <utility>

namespace quillbrook {

VercelSnapshot VercelSnapshot::merged(std::vector<Deployment> deployments, Date fetchedAt) {
    std::stable_sort(deployments.begin(), deployments.end(),
                     [](const Deployment& a, const Deployment& b) { return a.created > b.created; });
    return VercelSnapshot{std::move(deployments), fetchedAt};
}

} // namespace quillbrook
