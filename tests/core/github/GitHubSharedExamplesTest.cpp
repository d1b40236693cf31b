#include "core/github/CommitSummary.h"
#include "core/github/PullRequest.h"
#include "core/github/RepositoryInfo.h"
#include "core/github/WorkflowRun.h"
#include "core/json/StrictJson.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace quillbrook {
namespace {

// GitHub's published example answers.
TEST(GitHubSharedExamplesTest, DecodesEveryExampleAnswer) {
    const std::filesystem::path folder = test::providerExamples("github");
    const auto body = [&](const char* file) {
        const std::string text = test::readFile(folder / file);
        EXPECT_FALSE(text.empty()) << file;
        return json::parse(text);
    };

    const std::vector<PullRequest> pulls = PullRequest::listFromJson(body("pulls-list.json"));
    ASSERT_EQ(pulls.size(), 1u);
    EXPECT_EQ(pulls[0].number, 1347);
    EXPECT_EQ(pulls[0].user.login, "octocat");
    EXPECT_EQ(pulls[0].draft, false);
    EXPECT_EQ(pulls[0].state, "open");

    const nlohmann::json runsAnswer = body("actions-runs.json");
    const std::vector<WorkflowRun> runs =
        WorkflowRun::listFromJson(json::requireArrayKey(runsAnswer, "workflow_runs"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].status, "queued");
    EXPECT_FALSE(runs[0].conclusion);
    EXPECT_FALSE(runs[0].isFailure());

    const std::vector<CommitSummary> commits = CommitSummary::listFromJson(body("commits-list.json"));
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_TRUE(commits[0].date());

    const std::vector<RepositoryInfo> repos = RepositoryInfo::listFromJson(body("user-repos.json"));
    ASSERT_EQ(repos.size(), 1u);
    EXPECT_EQ(repos[0].fullName, "octocat/Hello-World");

    EXPECT_EQ(RepositoryInfo::fromJson(body("repository.json")).fullName, "octocat/Hello-World");
    EXPECT_EQ(RepositoryInfo::fromJson(body("create-repository-201.json")).fullName, "octocat/Hello-World");
}

} // namespace
} // namespace quillbrook
