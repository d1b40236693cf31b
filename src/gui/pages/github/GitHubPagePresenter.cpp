/*
 * Turns the page's state into the texts, tones, links and flags the view draws, keeping nothing
 * between calls. The header and the connection error are settled first; while the connect card is
 * up the work ends there, otherwise each pull request and run passes through its row builder.
 * Time, locale and zone arrive with the state rather than being read here, and the page compares
 * the resulting views to skip needless redraws.
 */
#include "gui/pages/github/GitHubPagePresenter.h"

#include "gui/pages/common/ProviderStatusWord.h"

#include "core/github/GitHubWebLink.h"
#include "core/text/CalendarText.h"
#include "core/text/Whitespace.h"

#include <algorithm>

namespace quillbrook {

namespace github_page_presenter_detail {

constexpr const char* kSeparator = " \u00b7 ";
constexpr std::size_t kRecentShown = 5;

} // namespace github_page_presenter_detail

// Only a space begins a new word and only ASCII a to z is raised: "timed_out" becomes "Timed_out",
// and the bytes of accented UTF-8 letters pass through unchanged.
std::string GitHubPagePresenter::capitalized(const std::string& label) {
    std::string result = label;
    bool start = true;
    for (char& c : result) {
        if (c == ' ') {
            start = true;
            continue;
        }
        if (start && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // Digits and signs use up the start of a word too, so "2nd try" becomes "2nd Try".
        start = false;
    }
    return result;
}

GitHubPagePresenter::Row GitHubPagePresenter::openPullRow(const PullRequest& pull) {
    // A pull request that carries no draft field counts as an ordinary open one.
    const bool draft = pull.draft.value_or(false);
    Row row;
    row.id = pull.id;
    row.icon = draft ? "circle.dashed" : "arrow.triangle.pull";
    row.title = firstLineExcerpt(pull.title, kRowCharacters);
    // Number 42 on branch fix/login reads "#42 · fix/login".
    row.meta = "#" + std::to_string(pull.number) + github_page_presenter_detail::kSeparator +
               firstLineExcerpt(pull.head.ref, kRowCharacters);
    row.detail = firstLineExcerpt(pull.user.login, kRowCharacters);
    if (draft)
        row.pill = Pill{ShownText::key("Draft"), Tone::neutral};
    row.link = safeGitHubWebLink(pull.htmlURL);
    return row;
}

// Whatever is not merged is drawn as closed, so this is meant for pull requests that are no longer
// open.
GitHubPagePresenter::Row GitHubPagePresenter::recentPullRow(const PullRequest& pull, Date now,
                                                            const std::string& locale) {
    Row row;
    row.id = pull.id;
    row.icon = pull.isMerged() ? "arrow.triangle.merge" : "xmark";
    row.title = firstLineExcerpt(pull.title, kRowCharacters);
    row.meta = "#" + std::to_string(pull.number);
    const std::optional<Date> when = pull.resolvedAt();
    row.detail = firstLineExcerpt(pull.user.login, kRowCharacters) +
                 github_page_presenter_detail::kSeparator +
                 (when ? formatRelativeDate(*when, now, locale) : std::string());
    row.pill = pull.isMerged() ? Pill{ShownText::key("Merged"), Tone::accent}
                               : Pill{ShownText::key("Closed"), Tone::neutral};
    row.link = safeGitHubWebLink(pull.htmlURL);
    return row;
}

// Failure is tested first, then success; everything else falls to the clock icon and keeps the
// warning tone set at the start. An absent conclusion never equals "success", so it takes that
// last branch as well.
GitHubPagePresenter::Row GitHubPagePresenter::runRow(const WorkflowRun& run) {
    Row row;
    row.id = run.id;
    row.title = firstLineExcerpt(run.name.value_or("Workflow"), kRowCharacters);
    row.meta = run.headBranch ? firstLineExcerpt(*run.headBranch, kRowCharacters) : "\u2014";
    Tone tone = Tone::warning;
    if (run.isFailure()) {
        row.icon = "xmark";
        row.tint = RowTintKind::failure;
        tone = Tone::failure;
    } else if (run.conclusion == "success") {
        row.icon = "checkmark";
        tone = Tone::success;
    } else {
        row.icon = "clock";
        // Only a run without a conclusion tints its row; one with some other conclusion gets the
        // clock and the warning pill on a plain row.
        if (!run.conclusion)
            row.tint = RowTintKind::warning;
    }
    // GitHub's own words, translated where they are the documented ones.
    row.pill = Pill{providerStatusWord(capitalized(firstLineExcerpt(run.label(), kRowCharacters))), tone};
    row.link = safeGitHubWebLink(run.htmlURL);
    return row;
}

GitHubPagePresenter::View GitHubPagePresenter::present(const State& state) {
    namespace detail = github_page_presenter_detail;
    View view;
    const bool linked = !state.repository.empty();
    view.connectCard = !linked || state.editing;
    view.cardEyebrow = TextKey(state.editing ? "Update connection" : "Connect a repository");
    view.showDone = state.editing;
    // Filled even when the connect card hides the toolbar, because the view writes these values on
    // each render.
    view.toolbar = {TextKey(state.hasToken ? "Token" : "Public"), state.refreshStatus, state.loading,
                    state.canRefresh, state.disconnecting};
    // Set before the early return below, so an error also shows next to the connect card.
    if (state.connectionError) {
        // The model keeps the error as its fixed English sentence.
        view.errorNotice = ShownText::key(*state.connectionError);
        view.previousDataCaption = state.snapshot.has_value();
    }
    // Content stays none here: while editing, the lists are hidden even if a snapshot is at hand.
    if (view.connectCard)
        return view;

    if (state.snapshot) {
        view.content = Content::lists;
        const GitHubSnapshot& snapshot = *state.snapshot;
        for (const PullRequest& pull : snapshot.pullRequests)
            view.openPulls.push_back(openPullRow(pull));
        // Twelve recent pull requests give five rows, three give three.
        const std::size_t recent = std::min(snapshot.recentPullRequests.size(), detail::kRecentShown);
        for (std::size_t index = 0; index < recent; ++index)
            view.recentPulls.push_back(
                recentPullRow(snapshot.recentPullRequests[index], state.now, state.locale));
        for (const WorkflowRun& run : snapshot.runs)
            view.runs.push_back(runRow(run));
        if (snapshot.actionsError)
            // The client's own sentence, a key of the string table.
            view.runsNotice = ShownText::key(*snapshot.actionsError);
        view.footnote = TextKey("Up to 20 open PRs, 10 recent runs and 30 days of commits \u00b7 checked %@",
                                {formatShortTime(snapshot.fetchedAt, state.locale, state.timeZoneId)});
    } else if (!state.loading && !state.connectionError) {
        // Reached only when idle without data or error. While loading, or after an error without a
        // snapshot, content stays none, so the spinner or the notice speaks alone.
        view.content = Content::emptyState;
        view.emptyDetail = TextKey(state.automaticRefresh
                                       ? "Waiting for the next scheduled check. You can also press Refresh."
                                       : "Press Refresh, or enable automatic updates in Settings.");
    }
    return view;
}

} // namespace quillbrook
