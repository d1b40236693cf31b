/*
 * Checks how GitLab merge requests and pipelines become two lists of rows. Two helpers create
 * valid records with a few variable fields; the tests pass them singly to the row builders or
 * together in a snapshot to build. Each list has its own text for when it is empty. A row's icon,
 * tint and pill come from the draft flag or the pipeline status, and its link is set only if the
 * record's address meets the rules on scheme, host, port and user part.
 */
#include "gui/pages/integrations/sections/GitLabSectionPresenter.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

// The id and the iid differ on purpose, so a row that mixes them up is noticed: 9001 identifies
// the row, 42 is the number shown after the exclamation mark.
GitLabMergeRequest mergeRequest(bool draft,
                                std::string url = "https://gitlab.com/acme/site/-/merge_requests/42") {
    return GitLabMergeRequest{.id = 9001,
                              .iid = 42,
                              .title = "Add the login page",
                              .webURL = std::move(url),
                              .sourceBranch = "feature/login",
                              .targetBranch = "main",
                              .draft = draft,
                              .state = "opened"};
}

GitLabPipeline pipeline(std::string status, std::string url = "https://gitlab.com/acme/site/-/pipelines/7") {
    return GitLabPipeline{.id = 7, .status = std::move(status), .ref = "main", .webURL = std::move(url)};
}

TEST(GitLabSectionPresenterTest, EmptyListsShowTheirEmptyTexts) {
    const auto view = GitLabSectionPresenter::build(GitLabSnapshot{}, SectionContext{});
    EXPECT_TRUE(view.mergeRequests.empty());
    EXPECT_TRUE(view.pipelines.empty());
    EXPECT_EQ(view.mergeRequestsEmpty, TextKey("No open merge requests."));
    EXPECT_EQ(view.pipelinesEmpty, TextKey("No pipelines yet."));

    GitLabSnapshot filled;
    filled.mergeRequests = {mergeRequest(false)};
    filled.pipelines = {pipeline("success")};
    const auto withRows = GitLabSectionPresenter::build(filled, SectionContext{});
    // The empty texts are optional and unset once their list has a row.
    EXPECT_FALSE(withRows.mergeRequestsEmpty);
    EXPECT_FALSE(withRows.pipelinesEmpty);
}

TEST(GitLabSectionPresenterTest, MergeRequestRowsByDraftState) {
    const SectionRow ready = GitLabSectionPresenter::mergeRequestRow(mergeRequest(false));
    EXPECT_EQ(ready.id, "9001");
    EXPECT_EQ(ready.icon, "arrow.triangle.pull");
    EXPECT_EQ(ready.meta, "!42 · feature/login → main");
    EXPECT_EQ(ready.title, ShownText::plain("Add the login page"));
    // A merge request that is ready has no pill at all, so the draft pill stands out by being
    // there.
    EXPECT_FALSE(ready.pill);
    EXPECT_FALSE(ready.detail);

    const SectionRow draft = GitLabSectionPresenter::mergeRequestRow(mergeRequest(true));
    EXPECT_EQ(draft.icon, "circle.dashed");
    EXPECT_EQ(draft.pill, (SectionPill{ShownText::key("Draft"), Tone::neutral}));
}

TEST(GitLabSectionPresenterTest, PipelineStatusesOutsideFailedAndSuccessReadAsUnderWay) {
    struct Case {
        const char* status;
        const char* icon;
        SectionTint tint;
        ShownText text; // GitLab's documented words are translated, others shown as they come
        Tone tone;
    };
    // Two separate matches are at work. Icon, tint and tone need the exact lower-case word, while
    // the translated text ignores case: FAILED therefore reads as Failed but keeps the clock and
    // the warning tone. Unknown words are shown capitalised, with underscores kept, so
    // waiting_for_resource gets one capital and "some new state" gets three. An empty status still
    // gives a pill, with empty text.
    const std::vector<Case> cases = {
        {"failed", "xmark", SectionTint::failure, ShownText::key("Failed"), Tone::failure},
        {"success", "checkmark", SectionTint::none, ShownText::key("Success"), Tone::success},
        {"running", "clock", SectionTint::warning, ShownText::key("Running"), Tone::warning},
        {"FAILED", "clock", SectionTint::warning, ShownText::key("Failed"), Tone::warning},
        {"waiting_for_resource", "clock", SectionTint::warning, ShownText::plain("Waiting_for_resource"),
         Tone::warning},
        {"some new state", "clock", SectionTint::warning, ShownText::plain("Some New State"), Tone::warning},
        {"", "clock", SectionTint::warning, ShownText::plain(""), Tone::warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const SectionRow row = GitLabSectionPresenter::pipelineRow(pipeline(c.status));
        EXPECT_EQ(row.icon, c.icon);
        EXPECT_EQ(row.tint, c.tint);
        EXPECT_EQ(row.pill, (SectionPill{c.text, c.tone}));
        // The title is the ref the pipeline ran on; the status appears in the pill, and meta stays
        // unset.
        EXPECT_EQ(row.title, ShownText::plain("main"));
        EXPECT_FALSE(row.meta);
    }
}

TEST(GitLabSectionPresenterTest, OnlySafeLinksMakeARowOpenSomething) {
    struct Case {
        const char* url;
        bool opens;
    };
    // Accepted are https addresses on gitlab.com or a subdomain of it. Plain http, the port 8443
    // and a user name before the host each rule a link out. The host must end in the domain, not
    // merely begin with it, which is why gitlab.com.evil.example is refused.
    for (const Case& c :
         {Case{"https://gitlab.com/acme/site/-/pipelines/7", true},
          Case{"https://code.gitlab.com/acme/site/-/pipelines/7", true},
          Case{"http://gitlab.com/acme/site", false}, Case{"https://gitlab.com:8443/acme", false},
          Case{"https://me@gitlab.com/acme", false}, Case{"https://gitlab.com.evil.example/a", false},
          Case{"https://evil.example/a", false}}) {
        SCOPED_TRACE(c.url);
        // Both row builders are held to the same answer for each address; a refused one leaves the
        // row in place without a link.
        EXPECT_EQ(GitLabSectionPresenter::pipelineRow(pipeline("success", c.url)).link.has_value(), c.opens);
        EXPECT_EQ(GitLabSectionPresenter::mergeRequestRow(mergeRequest(false, c.url)).link.has_value(),
                  c.opens);
    }
}

} // namespace
} // namespace quillbrook
