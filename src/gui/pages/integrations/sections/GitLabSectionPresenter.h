#pragma once

#include "core/integrations/GitLabSnapshot.h"
#include "gui/pages/integrations/sections/SectionParts.h"

#include <optional>
#include <vector>

namespace quillbrook {

// The GitLab section: the open merge requests beside the recent pipelines, each list with its
// empty text when it has no rows.
class GitLabSectionPresenter {
public:
    struct View {
        std::vector<SectionRow> mergeRequests;
        std::optional<TextKey> mergeRequestsEmpty;
        std::vector<SectionRow> pipelines;
        std::optional<TextKey> pipelinesEmpty;

        bool operator==(const View&) const = default;
    };

    static View build(const GitLabSnapshot& snapshot, const SectionContext& context);
    static SectionRow mergeRequestRow(const GitLabMergeRequest& request);
    // "failed" and "success" exactly; every other word, in any case, reads as under way.
    static SectionRow pipelineRow(const GitLabPipeline& pipeline);
};

} // namespace quillbrook
