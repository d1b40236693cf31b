/*
 * Answers which integrations count as connected, so that snapshots still held for disconnected
 * ones stay out of sight.
 */
#include "gui/pages/overview/OverviewState.h"

#include <algorithm>

namespace quillbrook {

bool OverviewState::isKindConnected(IntegrationKind kind) const {
    return std::find(connectedKinds.begin(), connectedKinds.end(), kind) != connectedKinds.end();
}

const IntegrationData* OverviewState::connectedData(IntegrationKind kind) const {
    if (!isKindConnected(kind))
        return nullptr;
    // A connected kind without a snapshot has no entry.
    const auto found = data.find(kind);
    return found == data.end() ? nullptr : found->second;
}

} // namespace quillbrook
