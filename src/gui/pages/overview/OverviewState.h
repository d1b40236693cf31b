#pragma once

#include "core/base/Date.h"
#include "core/github/GitHubSnapshot.h"
#include "core/integrations/IntegrationData.h"
#include "core/state/FocusLog.h"
#include "core/state/FocusSession.h"
#include "core/state/IntegrationKind.h"
#include "core/vercel/VercelSnapshot.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook {

// What the overview page reads of the model, copied or pointed to by its adapter for one
// recompute. Pointers are null while nothing is held and are read during that recompute only.
struct OverviewState {
    std::string language;
    std::string locale;
    // The user's time zone, for "today" of commits, deployments and focus.
    std::string timeZoneId;
    Date now;

    // The selected project.
    std::string githubRepository;
    bool hasVercel = false;
    bool isConnected = false;

    // GitHub and Vercel.
    const GitHubSnapshot* snapshot = nullptr;
    bool isLoading = false;
    bool hasConnectionError = false;
    const VercelSnapshot* vercelSnapshot = nullptr;
    bool vercelLoading = false;
    bool hasVercelError = false;

    // The further integrations: the connected kinds in kind order, the last snapshot held per
    // kind (also of kinds no longer connected), the kinds loading and those whose read failed.
    std::vector<IntegrationKind> connectedKinds;
    std::map<IntegrationKind, const IntegrationData*> data;
    std::set<IntegrationKind> integrationsLoading;
    std::set<IntegrationKind> integrationErrors;
    // The last read's error of each service that has one, GitHub, Vercel, then the integrations:
    // the service's title and its error (the providers' fixed English sentences).
    std::vector<std::pair<std::string, std::string>> readErrors;

    // Settings.
    bool showDeployCard = true;
    bool showFocusCard = true;
    bool showNotesCard = true;

    // Focus, scratchpad and media.
    std::optional<FocusSession> focus;
    const FocusLog* focusLog = nullptr;
    std::string focusIntent;
    std::string note;
    bool mediaShowsTrack = false;

    bool isKindConnected(IntegrationKind kind) const;
    // The kind's held snapshot while the kind is connected; null otherwise.
    const IntegrationData* connectedData(IntegrationKind kind) const;
};

} // namespace quillbrook
