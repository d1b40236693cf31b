/*
 * Converts Linear issues into section rows, or into a placeholder when there are none. A view from
 * build() holds one or the other, never both, and row() decides the look of a single issue from
 * its state.
 */
#include "gui/pages/integrations/sections/LinearSectionPresenter.h"

namespace quillbrook {

LinearSectionPresenter::View LinearSectionPresenter::build(const LinearSnapshot& snapshot,
                                                           const SectionContext&) {
    View view;
    if (snapshot.issues.empty()) {
        view.empty = SectionEmptyState{"checkmark.circle", TextKey{"No open assigned issues in this scope."},
                                       TextKey{"Completed and cancelled issues are never requested."}};
        return view;
    }
    view.rows.reserve(snapshot.issues.size());
    for (const LinearIssue& issue : snapshot.issues)
        view.rows.push_back(row(issue));
    return view;
}

SectionRow LinearSectionPresenter::row(const LinearIssue& issue) {
    // Only the exact type counts as started; the pill names the state, never its type.
    const bool started = issue.state.type == "started";
    // A state of type "started" named "In Review" gets the play icon and an accent pill reading
    // "In Review". A type spelled "Started" would get the circle and the neutral tone.
    return SectionRow{
        .id = issue.id,
        .icon = started ? "play.fill" : "circle",
        .title = ShownText::plain(issue.title),
        .meta = issue.identifier,
        .link = issue.safeURL(),
        .pill = SectionPill{ShownText::plain(issue.state.name), started ? Tone::accent : Tone::neutral},
    };
}

} // namespace quillbrook
