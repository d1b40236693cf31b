#pragma once

#include "core/state/AttentionEvent.h"

#include <vector>

namespace quillbrook {

struct GitHubSnapshot;
struct VercelSnapshot;

// Turns a freshly read snapshot into the failures that need the user.
class AttentionPolicy {
public:
    AttentionPolicy() = delete;

    // The latest run of each workflow and branch, when it failed; highest run id first.
    // Nothing when the runs could not be read.
    static std::vector<AttentionEvent> github(const GitHubSnapshot& snapshot);

    // The newest production deployment of each project name, when it failed; newest first.
    // Deployments created at the same moment keep the order in which their names first appear.
    static std::vector<AttentionEvent> vercel(const VercelSnapshot& snapshot);
};

} // namespace quillbrook
