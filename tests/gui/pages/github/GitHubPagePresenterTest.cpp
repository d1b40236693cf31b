/*
 * Checks how the GitHub page is composed from a repository, its last snapshot and the connection's
 * state. Some tests fill a State and compare the whole View from present, while others call the
 * functions for single rows directly. The helpers build one pull request, one workflow run and a
 * snapshot made of them, which tests then alter for the case at hand. Time is passed in as a fixed
 * instant, so relative texts such as "1 hr. ago" come out the same on each run.
 */
#include "gui/pages/github/GitHubPagePresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace github_page_presenter_test {

using Presenter = GitHubPagePresenter;
using Content = Presenter::Content;

// Passed as the current time and used to derive the closing and merging dates, so the distance
// between them is exact.
const Date kNow = dateFromUnixSeconds(1'772'000'000);

// An absent draft flag differs from false, hence the optional. The title holds markup on purpose,
// to show that rows carry it through unchanged, and neither a closing nor a merging date is set.
PullRequest pull(std::int64_t id, std::optional<bool> draft = false,
                 std::string url = "https://github.com/a/b/pull/1") {
    PullRequest result;
    result.id = id;
    result.number = id;
    result.title = "<b>x</b><img src=x>";
    result.htmlURL = std::move(url);
    result.draft = draft;
    result.user.login = "octo";
    result.head.ref = "feature/x";
    return result;
}

// A run that has not finished has no conclusion; such a case passes std::nullopt with its own
// status.
WorkflowRun run(std::optional<std::string> conclusion, std::string status = "completed") {
    WorkflowRun result;
    result.id = 7;
    result.name = "CI";
    result.headBranch = "main";
    result.status = std::move(status);
    result.conclusion = std::move(conclusion);
    result.htmlURL = "https://github.com/a/b/actions/runs/7";
    return result;
}

GitHubSnapshot snapshot() {
    GitHubSnapshot result{Repository("a/b"), {pull(1), pull(2, true)}, {run("success")}, {}, {}, kNow, {}};
    for (int i = 0; i < 10; ++i) {
        PullRequest closed = pull(100 + i);
        // Closing times step back one hour at a time: id 100 closed one hour before kNow, id 109
        // ten hours before. The order of the list is therefore newest first.
        closed.closedAt = kNow - Seconds(3600 * (i + 1));
        result.recentPullRequests.push_back(closed);
    }
    return result;
}

// Header and content for each state of the page.
TEST(GitHubPagePresenterTest, ConnectCardToolbarAndContent) {
    struct Case {
        const char* name;
        std::string repository;
        bool editing;
        bool withSnapshot;
        bool loading;
        std::optional<std::string> error;
        bool connectCard;
        Content content;
        bool caption;
    };
    // The connect card shows without a repository or while editing, and then no other content
    // does, even if a snapshot exists. Otherwise a snapshot gives the lists, and the empty state
    // appears only with no snapshot, no loading and no error.
    for (const Case& c : std::vector<Case>{
             {"not linked", "", false, false, false, std::nullopt, true, Content::none, false},
             {"not linked with an error", "", false, false, false, "Bad credentials", true, Content::none,
              false},
             {"editing a link", "a/b", true, true, false, std::nullopt, true, Content::none, false},
             {"linked, nothing yet", "a/b", false, false, false, std::nullopt, false, Content::emptyState,
              false},
             {"linked, loading", "a/b", false, false, true, std::nullopt, false, Content::none, false},
             {"error without data", "a/b", false, false, false, "Bad credentials", false, Content::none,
              false},
             {"error with earlier data", "a/b", false, true, false, "Bad credentials", false, Content::lists,
              true},
             {"data", "a/b", false, true, false, std::nullopt, false, Content::lists, false},
         }) {
        SCOPED_TRACE(c.name);
        Presenter::State state;
        state.repository = c.repository;
        state.editing = c.editing;
        if (c.withSnapshot)
            state.snapshot = snapshot();
        state.loading = c.loading;
        state.connectionError = c.error;
        state.locale = "en_US";
        state.now = kNow;
        const Presenter::View view = Presenter::present(state);
        EXPECT_EQ(view.connectCard, c.connectCard);
        EXPECT_EQ(view.content, c.content);
        // The caption marks lists that come from an earlier check, so it needs both an error and
        // data to show.
        EXPECT_EQ(view.previousDataCaption, c.caption);
        // The notice follows the error in each case, also beside the connect card.
        EXPECT_EQ(view.errorNotice.has_value(), c.error.has_value());
        EXPECT_EQ(view.showDone, c.editing);
        EXPECT_EQ(view.cardEyebrow.key, c.editing ? "Update connection" : "Connect a repository");
    }
}

TEST(GitHubPagePresenterTest, RowsShowProviderTextAsItIs) {
    Presenter::State state;
    state.repository = "a/b";
    state.snapshot = snapshot();
    // Joins the two pull requests of the snapshot as the third row, with both an absent draft flag
    // and a plain http link.
    state.snapshot->pullRequests.push_back(pull(3, std::nullopt, "http://github.com/a/b/pull/3"));
    state.locale = "en_US";
    state.now = kNow;
    const Presenter::View view = Presenter::present(state);
    ASSERT_EQ(view.openPulls.size(), 3u);
    const Presenter::Row& first = view.openPulls[0];
    EXPECT_EQ(first.title, "<b>x</b><img src=x>");
    EXPECT_EQ(first.meta, "#1 \u00b7 feature/x");
    EXPECT_EQ(first.detail, std::optional<std::string>("octo"));
    EXPECT_EQ(first.icon, "arrow.triangle.pull");
    EXPECT_FALSE(first.pill.has_value());
    EXPECT_EQ(first.link, std::optional<std::string>("https://github.com/a/b/pull/1"));
    EXPECT_EQ(view.openPulls[1].icon, "circle.dashed");
    EXPECT_EQ(view.openPulls[1].pill, (Presenter::Pill{ShownText::key("Draft"), Tone::neutral}));
    // An absent draft flag is no draft; a link that is not https is inert.
    EXPECT_EQ(view.openPulls[2].icon, "arrow.triangle.pull");
    EXPECT_EQ(view.openPulls[2].link, std::nullopt);

    // The first five of ten, in order, each with its relative time.
    ASSERT_EQ(view.recentPulls.size(), 5u);
    EXPECT_EQ(view.recentPulls[0].id, 100);
    EXPECT_EQ(view.recentPulls[4].id, 104);
    // id 100 closed 3600 seconds before kNow, which the en_US locale words as one hour.
    EXPECT_EQ(view.recentPulls[0].detail, std::optional<std::string>("octo \u00b7 1 hr. ago"));
    EXPECT_EQ(view.recentPulls[0].pill, (Presenter::Pill{ShownText::key("Closed"), Tone::neutral}));
    EXPECT_EQ(view.footnote.key,
              "Up to 20 open PRs, 10 recent runs and 30 days of commits \u00b7 checked %@");
}

// A server that ignores GitHub's limits gets its first line shown, cut to what a row can hold.
TEST(GitHubPagePresenterTest, RowsShowABoundedFirstLineOfEachText) {
    const std::string huge(1'000'000, 'x');
    // One byte per character, so a row cut to its limit is exactly this string.
    const std::string shown(Presenter::kRowCharacters, 'x');
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"a short title", "Fix the build", "Fix the build"},
        {"a title of a million characters", huge, shown},
        {"several lines", "First\r\nsecond\nthird", "First"},
        {"empty lines and blanks first", "\n\u2028  Title  \nmore", "Title"},
        {"a long first line after a break", "\n" + huge + "\nmore", shown},
    };
    for (const auto& c : cases) {
        PullRequest open = pull(1);
        // The same text goes into title, branch and login, because each of them comes from the
        // server and must be bounded on its own.
        open.title = c.text;
        open.head.ref = c.text;
        open.user.login = c.text;
        // Copied after the texts are set, so the closed pull request carries them too.
        PullRequest closed = open;
        closed.id = 2;
        closed.closedAt = kNow - Seconds(60);
        WorkflowRun workflow = run("success");
        workflow.name = c.text;
        workflow.headBranch = c.text;
        EXPECT_EQ(Presenter::openPullRow(open).title, c.expected) << c.name;
        EXPECT_EQ(Presenter::openPullRow(open).meta, "#1 \u00b7 " + c.expected) << c.name;
        EXPECT_EQ(Presenter::openPullRow(open).detail, c.expected) << c.name;
        EXPECT_EQ(Presenter::recentPullRow(closed, kNow, "en_US").title, c.expected) << c.name;
        // The login is cut before the time is added, so a huge login cannot push the time out of
        // the row.
        EXPECT_EQ(Presenter::recentPullRow(closed, kNow, "en_US").detail, c.expected + " \u00b7 1 min. ago")
            << c.name;
        EXPECT_EQ(Presenter::runRow(workflow).title, c.expected) << c.name;
        EXPECT_EQ(Presenter::runRow(workflow).meta, c.expected) << c.name;
    }
}

TEST(GitHubPagePresenterTest, RecentPullWithoutDatesAndMerged) {
    PullRequest closed = pull(9);
    Presenter::Row row = Presenter::recentPullRow(closed, kNow, "en_US");
    // With neither a closing nor a merging date the time is empty, and the separator stays.
    EXPECT_EQ(row.detail, std::optional<std::string>("octo \u00b7 "));
    EXPECT_EQ(row.icon, "xmark");
    // One day and one minute ago, which reads as "yesterday". The closing date is still absent, so
    // both the time and the merged look come from mergedAt alone.
    closed.mergedAt = kNow - Seconds(86400 + 60);
    row = Presenter::recentPullRow(closed, kNow, "en_US");
    EXPECT_EQ(row.icon, "arrow.triangle.merge");
    EXPECT_EQ(row.pill, (Presenter::Pill{ShownText::key("Merged"), Tone::accent}));
    EXPECT_EQ(row.detail, std::optional<std::string>("octo \u00b7 yesterday"));
}

TEST(GitHubPagePresenterTest, RunOutcomes) {
    using Tint = Presenter::RowTintKind;
    struct Case {
        std::optional<std::string> conclusion;
        std::string status;
        std::string icon;
        Tint tint;
        Tone tone;
        std::string label;
    };
    // The label comes from the conclusion, or from the status while there is none: "timed_out"
    // becomes "Timed Out" and "in_progress" becomes "In Progress". A cancelled run shares the
    // clock and the warning tone with a running one, but its row has no tint.
    for (const Case& c : std::vector<Case>{
             {"failure", "completed", "xmark", Tint::failure, Tone::failure, "Failure"},
             {"timed_out", "completed", "xmark", Tint::failure, Tone::failure, "Timed Out"},
             {"success", "completed", "checkmark", Tint::none, Tone::success, "Success"},
             {"cancelled", "completed", "clock", Tint::none, Tone::warning, "Cancelled"},
             {std::nullopt, "in_progress", "clock", Tint::warning, Tone::warning, "In Progress"},
         }) {
        const Presenter::Row row = Presenter::runRow(run(c.conclusion, c.status));
        EXPECT_EQ(row.icon, c.icon) << c.label;
        EXPECT_EQ(row.tint, c.tint) << c.label;
        // GitHub's documented words are translated like the page's own.
        EXPECT_EQ(row.pill, (Presenter::Pill{ShownText::key(c.label), c.tone}));
    }
    // Name and branch are optional in a run, so the row falls back to a general title and a dash.
    WorkflowRun unnamed = run("success");
    unnamed.name.reset();
    unnamed.headBranch.reset();
    const Presenter::Row row = Presenter::runRow(unnamed);
    EXPECT_EQ(row.title, "Workflow");
    EXPECT_EQ(row.meta, "\u2014");
}

TEST(GitHubPagePresenterTest, ToolbarAndEmptyStateTexts) {
    Presenter::State state;
    state.repository = "a/b";
    state.hasToken = true;
    state.loading = false;
    state.canRefresh = false;
    state.refreshStatus = "Next check at 14:05";
    // With no snapshot, loading or error the empty state applies, and its hint depends on whether
    // automatic checks are on.
    state.automaticRefresh = true;
    Presenter::View view = Presenter::present(state);
    EXPECT_EQ(view.toolbar, (Presenter::Toolbar{TextKey("Token"), "Next check at 14:05", false, false}));
    EXPECT_EQ(view.emptyDetail.key, "Waiting for the next scheduled check. You can also press Refresh.");
    state.automaticRefresh = false;
    state.hasToken = false;
    view = Presenter::present(state);
    EXPECT_EQ(view.toolbar.keyState.key, "Public");
    EXPECT_EQ(view.emptyDetail.key, "Press Refresh, or enable automatic updates in Settings.");

    state.snapshot = snapshot();
    // The runs are emptied so that the error explains their absence. It is expected as a key,
    // which lets this message be translated.
    state.snapshot->runs.clear();
    state.snapshot->actionsError = "GitHub Actions is not available for this repository.";
    view = Presenter::present(state);
    EXPECT_EQ(view.runsNotice, ShownText::key("GitHub Actions is not available for this repository."));
}

} // namespace github_page_presenter_test
} // namespace quillbrook
