/*
 * Maps GitLab merge requests and pipelines to section rows, one row per entry in the order of the
 * snapshot. build() handles the two lists independently, so either can carry its empty text while
 * the other has rows. The row methods choose icon, tint and pill from the draft flag or the
 * pipeline's outcome.
 */
#include "gui/pages/integrations/sections/GitLabSectionPresenter.h"

#include "gui/pages/common/ProviderStatusWord.h"

#include "core/text/WordCase.h"

#include <string>

namespace quillbrook {

GitLabSectionPresenter::View GitLabSectionPresenter::build(const GitLabSnapshot& snapshot,
                                                           const SectionContext&) {
    View view;
    if (snapshot.mergeRequests.empty())
        view.mergeRequestsEmpty = TextKey{"No open merge requests."};
    for (const GitLabMergeRequest& request : snapshot.mergeRequests)
        view.mergeRequests.push_back(mergeRequestRow(request));
    if (snapshot.pipelines.empty())
        view.pipelinesEmpty = TextKey{"No pipelines yet."};
    for (const GitLabPipeline& pipeline : snapshot.pipelines)
        view.pipelines.push_back(pipelineRow(pipeline));
    return view;
}

SectionRow GitLabSectionPresenter::mergeRequestRow(const GitLabMergeRequest& request) {
    // The row is identified by id, while the text shows iid: iid 12 from "fix" to "main" reads
    // "!12 · fix → main".
    SectionRow row{
        .id = std::to_string(request.id),
        .icon = request.draft ? "circle.dashed" : "arrow.triangle.pull",
        .title = ShownText::plain(request.title),
        .meta = "!" + std::to_string(request.iid) + " · " + sectionText(request.sourceBranch) + " → " +
                sectionText(request.targetBranch),
        .link = request.safeURL(),
    };
    // Other merge requests keep the pill unset.
    if (request.draft)
        row.pill = SectionPill{ShownText::key("Draft"), Tone::neutral};
    return row;
}

SectionRow GitLabSectionPresenter::pipelineRow(const GitLabPipeline& pipeline) {
    SectionRow row{
        .id = std::to_string(pipeline.id),
        .title = ShownText::plain(pipeline.ref),
        .link = pipeline.safeURL(),
    };
    // Warning is the starting tone, and only the failure and success branches replace it. A
    // "running" pipeline therefore gets the clock icon with warning tint and tone.
    Tone tone = Tone::warning;
    if (pipeline.isFailure()) {
        row.icon = "xmark";
        row.tint = SectionTint::failure;
        tone = Tone::failure;
    } else if (pipeline.isSuccess()) {
        // Success leaves the row's tint at its default; only the pill's tone marks it.
        row.icon = "checkmark";
        tone = Tone::success;
    } else {
        row.icon = "clock";
        row.tint = SectionTint::warning;
    }
    // The raw status is capitalized before the lookup, so providerStatusWord() has to expect that
    // form.
    row.pill = SectionPill{providerStatusWord(capitalizedWords(pipeline.status)), tone};
    return row;
}

} // namespace quillbrook
