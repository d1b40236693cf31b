#pragma once

#include "core/base/Date.h"
#include "core/integrations/GitLabMergeRequest.h"
#include "core/integrations/GitLabPipeline.h"

#include <vector>

namespace quillbrook {

// What one GitLab read found: open merge requests and recent pipelines, in the service's order.
struct GitLabSnapshot {
    std::vector<GitLabMergeRequest> mergeRequests;
    std::vector<GitLabPipeline> pipelines;
    // Taken after the pipelines were read.
    Date fetchedAt;
};

} // namespace quillbrook
