/*
 * Checks how GitHub JSON becomes pull request, workflow run, commit and repository records, and
 * what those records derive from their fields. Each record has a valid fixture that is decoded
 * once for its values. A shared helper then damages copies of that fixture one key at a time and
 * expects the list decoder to throw DecodingError. Editing a fixture therefore affects both the
 * value checks and the failure cases built on it.
 */
#include "core/github/CommitSummary.h"
#include "core/github/PullRequest.h"
#include "core/github/RepositoryInfo.h"
#include "core/github/WorkflowRun.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillbrook {
namespace {

// The merge and close times differ by 108 seconds on purpose of the checks below: with equal
// times, resolvedAt() could pick either one unnoticed.
const char* const kPullRequestJson = R"({
  "id": 1296269, "number": 1347, "title": "Amazing new feature",
  "html_url": "https://github.com/octocat/Hello-World/pull/1347",
  "draft": false, "state": "closed",
  "user": {"login": "octocat", "id": 1},
  "head": {"ref": "new-topic", "sha": "6dcb09b5b57875f334f61aebed695e2e4193db5e"},
  "merged_at": "2011-01-26T19:01:12Z", "closed_at": "2011-01-26T19:03:00Z",
  "labels": []
})";

TEST(GitHubRecordsTest, DecodesPullRequestAndItsDerivedDates) {
    const PullRequest pr = PullRequest::fromJson(json::parse(kPullRequestJson));
    EXPECT_EQ(pr.id, 1296269);
    EXPECT_EQ(pr.number, 1347);
    EXPECT_EQ(pr.title, "Amazing new feature");
    EXPECT_EQ(pr.htmlURL, "https://github.com/octocat/Hello-World/pull/1347");
    EXPECT_EQ(pr.draft, false);
    EXPECT_EQ(pr.user.login, "octocat");
    EXPECT_EQ(pr.head.ref, "new-topic");
    EXPECT_EQ(pr.state, "closed");
    EXPECT_TRUE(pr.isMerged());
    // With both dates present the merge date wins, so the result is 19:01:12 and not the close
    // time 19:03:00.
    EXPECT_EQ(pr.resolvedAt(), parseIso8601("2011-01-26T19:01:12Z"));

    PullRequest closedOnly = pr;
    closedOnly.mergedAt.reset();
    EXPECT_FALSE(closedOnly.isMerged());
    EXPECT_EQ(closedOnly.resolvedAt(), parseIso8601("2011-01-26T19:03:00Z"));
    // Once both dates are gone nothing is left to fall back on. The state still reads "closed"
    // here, which shows that resolvedAt() depends on the dates and not on the state.
    closedOnly.closedAt.reset();
    EXPECT_FALSE(closedOnly.resolvedAt());

    // Optional keys that are null or missing read as absent.
    nlohmann::json open = nlohmann::json::parse(kPullRequestJson);
    open["merged_at"] = nullptr;
    open["draft"] = nullptr;
    open.erase("closed_at");
    open.erase("state");
    const PullRequest openPr = PullRequest::fromJson(open);
    EXPECT_FALSE(openPr.draft);
    EXPECT_FALSE(openPr.state);
    EXPECT_FALSE(openPr.resolvedAt());
}

// Each case breaks one key of an otherwise valid element; the element and its list must fail.
struct BrokenElement {
    // Printed when the expectation fails, since the cases share one assertion and would otherwise
    // look alike.
    std::string what;
    // Edits the passed JSON in place, so it must be given a copy and not the shared fixture.
    std::function<void(nlohmann::json&)> breakIt;
};

// Takes the list decoder as a callback so that the four record types can share the same checks.
// The fixture is first proven valid, then each case is decoded behind an intact element, and last
// come two inputs that are not lists.
void expectEveryBreakFails(const char* validJson, const std::vector<BrokenElement>& cases,
                           const std::function<void(const nlohmann::json&)>& decodeList) {
    const nlohmann::json valid = nlohmann::json::parse(validJson);
    // A fatal assertion, because if the untouched fixture already threw, every expected throw
    // below would pass without proving anything.
    ASSERT_NO_THROW(decodeList(nlohmann::json::array({valid})));
    for (const BrokenElement& c : cases) {
        // A fresh copy per case keeps the damage from adding up, so a throw can be traced to a
        // single key.
        nlohmann::json broken = valid;
        c.breakIt(broken);
        // The intact element comes first, so a decoder that checks only the first entry, or skips
        // bad entries and returns the rest, fails here.
        EXPECT_THROW(decodeList(nlohmann::json::array({valid, broken})), DecodingError) << c.what;
    }
    EXPECT_THROW(decodeList(valid), DecodingError) << "an object where a list belongs";
    // In nlohmann::json a null iterates like an empty container, so without an explicit type check
    // it would pass for a list with no elements.
    EXPECT_THROW(decodeList(nullptr), DecodingError) << "null where a list belongs";
}

TEST(GitHubRecordsTest, PullRequestListFailsOnAnyBrokenElement) {
    // Optional keys tolerate null or absence but not a wrong type: draft as "false", state as 1
    // and a closed_at without a time must all throw. Likewise an id of 1.5 must fail and not be
    // cut to 1.
    expectEveryBreakFails(
        kPullRequestJson,
        {
            {"id missing", [](auto& j) { j.erase("id"); }},
            {"id null", [](auto& j) { j["id"] = nullptr; }},
            {"id as text", [](auto& j) { j["id"] = "1"; }},
            {"id fractional", [](auto& j) { j["id"] = 1.5; }},
            {"title missing", [](auto& j) { j.erase("title"); }},
            {"html_url relative", [](auto& j) { j["html_url"] = "/octocat/pull/1"; }},
            {"html_url with space", [](auto& j) { j["html_url"] = "https://github.com/a b"; }},
            {"user null", [](auto& j) { j["user"] = nullptr; }},
            {"user without login", [](auto& j) { j["user"] = nlohmann::json::object(); }},
            {"head.ref number", [](auto& j) { j["head"]["ref"] = 3; }},
            {"draft as text", [](auto& j) { j["draft"] = "false"; }},
            {"state as number", [](auto& j) { j["state"] = 1; }},
            {"merged_at not a date", [](auto& j) { j["merged_at"] = "yesterday"; }},
            {"closed_at date only", [](auto& j) { j["closed_at"] = "2011-01-26"; }},
        },
        [](const nlohmann::json& list) { PullRequest::listFromJson(list); });
}

const char* const kRunJson = R"({
  "id": 30433642, "name": "Build", "head_branch": "main", "status": "completed",
  "conclusion": "timed_out", "html_url": "https://github.com/octo-org/octo-repo/actions/runs/30433642",
  "workflow_id": 159038, "run_number": 562, "event": "push"
})";

TEST(GitHubRecordsTest, DecodesWorkflowRunWithFailureAndLabel) {
    const WorkflowRun run = WorkflowRun::fromJson(json::parse(kRunJson));
    EXPECT_EQ(run.id, 30433642);
    EXPECT_EQ(run.name, "Build");
    EXPECT_EQ(run.headBranch, "main");
    EXPECT_EQ(run.workflowID, 159038);
    EXPECT_EQ(run.runNumber, 562);

    // The label comes from the conclusion if there is one and otherwise from the status, with
    // underscores turned into spaces: no conclusion and "in_progress" gives "in progress".
    // Matching of failures is case-sensitive, so "Failure" does not count as one and keeps its
    // capital in the label.
    const struct {
        std::optional<std::string> conclusion;
        std::string status;
        bool isFailure;
        std::string label;
    } cases[] = {
        {"timed_out", "completed", true, "timed out"},
        {"failure", "completed", true, "failure"},
        {"action_required", "completed", true, "action required"},
        {"startup_failure", "completed", true, "startup failure"},
        {"success", "completed", false, "success"},
        {"cancelled", "completed", false, "cancelled"},
        {"Failure", "completed", false, "Failure"},
        {std::nullopt, "in_progress", false, "in progress"},
        {std::nullopt, "queued", false, "queued"},
    };
    for (const auto& c : cases) {
        // Starts from the decoded run and replaces just the two fields under test.
        WorkflowRun r = run;
        r.conclusion = c.conclusion;
        r.status = c.status;
        EXPECT_EQ(r.isFailure(), c.isFailure) << c.label;
        EXPECT_EQ(r.label(), c.label);
    }
}

TEST(GitHubRecordsTest, WorkflowRunListFailsOnAnyBrokenElement) {
    // The run_number is 2^64 - 1, which nlohmann::json holds as unsigned. A plain conversion to a
    // signed 64-bit integer would give -1 without an error, so the decoder has to check the range
    // itself.
    expectEveryBreakFails(
        kRunJson,
        {
            {"status missing", [](auto& j) { j.erase("status"); }},
            {"status null", [](auto& j) { j["status"] = nullptr; }},
            {"html_url missing", [](auto& j) { j.erase("html_url"); }},
            {"conclusion as bool", [](auto& j) { j["conclusion"] = false; }},
            {"workflow_id as text", [](auto& j) { j["workflow_id"] = "159038"; }},
            {"run_number out of range", [](auto& j) { j["run_number"] = 18446744073709551615u; }},
        },
        [](const nlohmann::json& list) { WorkflowRun::listFromJson(list); });
}

// Author and committer dates are a day apart so the test can tell which one was used. The outer
// "author" is a separate key from the one inside "commit", and its null must not stop decoding.
const char* const kCommitJson = R"({
  "sha": "6dcb09b5b57875f334f61aebed695e2e4193db5e",
  "commit": {
    "message": "Fix all the bugs",
    "author": {"name": "Monalisa Octocat", "email": "mona@github.com", "date": "2011-04-14T16:00:49Z"},
    "committer": {"name": "Monalisa Octocat", "email": "mona@github.com", "date": "2011-04-15T09:00:00Z"}
  },
  "author": null
})";

TEST(GitHubRecordsTest, CommitDateIsTheCommittersWhenPresent) {
    const CommitSummary commit = CommitSummary::fromJson(json::parse(kCommitJson));
    EXPECT_EQ(commit.sha, "6dcb09b5b57875f334f61aebed695e2e4193db5e");
    EXPECT_EQ(commit.commit.message, "Fix all the bugs");
    EXPECT_EQ(commit.date(), parseIso8601("2011-04-15T09:00:00Z"));

    // With the committer still there but undated, the date falls back to the author's, 14 April.
    nlohmann::json noCommitterDate = nlohmann::json::parse(kCommitJson);
    noCommitterDate["commit"]["committer"].erase("date");
    EXPECT_EQ(CommitSummary::fromJson(noCommitterDate).date(), parseIso8601("2011-04-14T16:00:49Z"));

    nlohmann::json undated = nlohmann::json::parse(kCommitJson);
    // One person is null and the other missing; both forms decode, and the commit simply has no
    // date.
    undated["commit"]["committer"] = nullptr;
    undated["commit"].erase("author");
    EXPECT_FALSE(CommitSummary::fromJson(undated).date());
}

TEST(GitHubRecordsTest, CommitListFailsOnAnyBrokenElement) {
    // A committer date of 5 must throw even though the author date is valid: the fallback covers
    // an absent date, not a malformed one.
    expectEveryBreakFails(
        kCommitJson,
        {
            {"sha missing", [](auto& j) { j.erase("sha"); }},
            {"commit null", [](auto& j) { j["commit"] = nullptr; }},
            {"message missing", [](auto& j) { j["commit"].erase("message"); }},
            {"author as text", [](auto& j) { j["commit"]["author"] = "mona"; }},
            {"committer date not a date", [](auto& j) { j["commit"]["committer"]["date"] = 5; }},
        },
        [](const nlohmann::json& list) { CommitSummary::listFromJson(list); });
}

const char* const kRepositoryJson = R"({
  "id": 1296269, "full_name": "octocat/Hello-World", "private": true, "default_branch": "main"
})";

TEST(GitHubRecordsTest, DecodesRepositoryInfo) {
    const RepositoryInfo info = RepositoryInfo::fromJson(json::parse(kRepositoryJson));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the commas inside the braces.
    EXPECT_EQ(info, (RepositoryInfo{"octocat/Hello-World", true, "main"}));
    // Unlike a pull request's draft, private may not be null, so an unknown visibility is an error
    // and does not read as public.
    expectEveryBreakFails(kRepositoryJson,
                          {
                              {"full_name missing", [](auto& j) { j.erase("full_name"); }},
                              {"private as text", [](auto& j) { j["private"] = "true"; }},
                              {"private null", [](auto& j) { j["private"] = nullptr; }},
                              {"default_branch missing", [](auto& j) { j.erase("default_branch"); }},
                          },
                          [](const nlohmann::json& list) { RepositoryInfo::listFromJson(list); });
}

TEST(GitHubRecordsTest, MalformedAndTruncatedBodiesAreDecodingErrors) {
    // Syntax errors must surface as DecodingError, the type the record decoders also throw, so one
    // handler covers both. The fourth body is a complete object followed by text, which shows that
    // parsing has to consume the whole input.
    for (const char* body : {"", "[", R"([{"id": 1,)", "{\"id\": 1} trailing", "nul"})
        EXPECT_THROW(json::parse(body), DecodingError) << body;
}

} // namespace
} // namespace quillbrook
