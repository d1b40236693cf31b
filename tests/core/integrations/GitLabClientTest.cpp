#include "core/integrations/GitLabClient.h"
#include "core/integrations/IntegrationError.h"
#include "core/transport/ProviderCooldown.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace quillbrook {
namespace {

using Kind = IntegrationError::Kind;

constexpr const char* kGitLabToken = "glpat-x7Yq2Lm9Pd4Rt6Wz8Nb1";
constexpr const char* kMergeRequestsUrl = "https://gitlab.com/api/v4/projects/acme%2Fplatform%2Fapi/"
                                          "merge_requests?state=opened&scope=all&per_page=20";
constexpr const char* kPipelinesUrl =
    "https://gitlab.com/api/v4/projects/acme%2Fplatform%2Fapi/pipelines?per_page=10";

std::string gitLabFixture(const std::string& name) {
    return test::readFile(test::projectFixture("gitlab/" + name));
}

std::optional<Kind> gitLabErrorKind(const std::function<void()>& action) {
    try {
        action();
    } catch (const IntegrationError& error) {
        return error.kind();
    }
    return std::nullopt;
}

class GitLabClientTest : public ::testing::Test {
protected:
    std::shared_ptr<test::FakeHttpSession> session = std::make_shared<test::FakeHttpSession>();
    GitLabClient client{session};

    void answerBoth() {
        session->enqueue(200, {{"ETag", "W/\"mr-1\""}}, gitLabFixture("merge-requests.json"));
        session->enqueue(200, {}, gitLabFixture("pipelines.json"));
    }
};

TEST_F(GitLabClientTest, ReadsMergeRequestsThenPipelines) {
    answerBoth();
    const Date before = currentDate();
    const GitLabSnapshot snapshot = client.fetch("  acme/platform/api\n", kGitLabToken);

    const auto requests = session->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, kMergeRequestsUrl);
    EXPECT_EQ(requests[1].url, kPipelinesUrl);
    for (const HttpRequest& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.headers.value("Authorization"), std::string("Bearer ") + kGitLabToken);
        EXPECT_EQ(request.headers.value("User-Agent"), "Quillbrook/1.0");
        EXPECT_FALSE(request.headers.contains("x-api-key"));
    }

    ASSERT_EQ(snapshot.mergeRequests.size(), 2u);
    const GitLabMergeRequest& first = snapshot.mergeRequests[0];
    EXPECT_EQ(first.id, 284715632);
    EXPECT_EQ(first.iid, 42);
    EXPECT_EQ(first.title, "Add webhook retries with jitter");
    EXPECT_EQ(first.webURL, "https://gitlab.com/acme/platform/api/-/merge_requests/42");
    EXPECT_EQ(first.sourceBranch, "feature/webhook-retries");
    EXPECT_EQ(first.targetBranch, "main");
    EXPECT_FALSE(first.draft);
    EXPECT_EQ(first.state, "opened");
    EXPECT_TRUE(snapshot.mergeRequests[1].draft);
    EXPECT_EQ(snapshot.mergeRequests[1].iid, 41);

    ASSERT_EQ(snapshot.pipelines.size(), 3u);
    EXPECT_EQ(snapshot.pipelines[0].id, 1587334021);
    EXPECT_EQ(snapshot.pipelines[0].ref, "feature/webhook-retries");
    EXPECT_TRUE(snapshot.pipelines[0].isFailure());
    EXPECT_TRUE(snapshot.pipelines[1].isSuccess());
    EXPECT_EQ(snapshot.pipelines[2].status, "running");
    EXPECT_EQ(snapshot.pipelines[2].safeURL(), "https://gitlab.com/acme/platform/api/-/pipelines/1586990002");
    EXPECT_GE(snapshot.fetchedAt, before);
}

TEST_F(GitLabClientTest, EncodesEverySlashOfTheProject) {
    struct Case {
        const char* project;
        const char* encoded;
    };
    const Case cases[] = {
        {"12345678", "12345678"},
        {"group/sub/project", "group%2Fsub%2Fproject"},
        {"group//project", "group%2F%2Fproject"},
        {"my.group/my_project-2", "my.group%2Fmy_project-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        session->enqueue(200, {}, "[]");
        session->enqueue(200, {}, "[]");
        client.fetch(c.project, kGitLabToken);
        const auto requests = session->requests();
        EXPECT_EQ(requests[requests.size() - 2].url,
                  std::string("https://gitlab.com/api/v4/projects/") + c.encoded +
                      "/merge_requests?state=opened&scope=all&per_page=20");
        EXPECT_EQ(requests.back().url,
                  std::string("https://gitlab.com/api/v4/projects/") + c.encoded + "/pipelines?per_page=10");
    }
}

TEST(GitLabProjectCheckTest, AcceptsPathsAndIdsOnly) {
    struct Case {
        std::string project;
        std::optional<std::string> accepted;
    };
    const Case cases[] = {
        {" acme/api \n", "acme/api"},
        {"\t42\r\n", "42"},
        {"a/b/c/d", "a/b/c/d"},
        {"group//project", "group//project"},
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(256, 'a'), std::nullopt},
        {"", std::nullopt},
        {"   \n", std::nullopt},
        {"/acme/api", std::nullopt},
        {"acme/api/", std::nullopt},
        {"acme/../api", std::nullopt},
        {"acme/a..b", std::nullopt},
        {"acme/my api", std::nullopt},
        {"acme/caf\xC3\xA9", std::nullopt},
        {"acme/api?x=1", std::nullopt},
        {"acme/api#frag", std::nullopt},
        {"acme%2Fapi", std::nullopt},
        {"acme/api\x01", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        if (c.accepted) {
            EXPECT_EQ(GitLabClient::validateProject(c.project), *c.accepted);
        } else {
            EXPECT_EQ(gitLabErrorKind([&] { GitLabClient::validateProject(c.project); }),
                      Kind::invalidProject);
        }
    }
}

TEST_F(GitLabClientTest, RefusesBadTokensAndProjectsBeforeSending) {
    struct Case {
        std::string token;
        std::string project;
        Kind expected;
    };
    const Case cases[] = {
        {"", "acme/api", Kind::invalidKey},
        {std::string(kGitLabToken) + "\n", "acme/api", Kind::invalidKey},
        {std::string(kGitLabToken) + "\n", "/not valid/", Kind::invalidKey},
        {" glpat-abc", "acme/api", Kind::invalidKey},
        {"glpat\tabc", "acme/api", Kind::invalidKey},
        {"glpat\x01"
         "abc",
         "acme/api", Kind::invalidKey},
        {"glpat\xC2\xA0"
         "abc",
         "acme/api", Kind::invalidKey},
        {"glpat\r\nX-Evil: 1", "acme/api", Kind::invalidKey},
        {kGitLabToken, "acme/../api", Kind::invalidProject},
        {kGitLabToken, "", Kind::invalidProject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token + " | " + c.project);
        EXPECT_EQ(gitLabErrorKind([&] { client.fetch(c.project, c.token); }), c.expected);
    }
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(GitLabClientTest, MapsStatusesAndDropsTheFirstList) {
    struct Case {
        int mergeRequestStatus;
        int pipelineStatus;
        IntegrationError expected;
        std::size_t requests;
    };
    const Case cases[] = {
        {404, 0, IntegrationError::status(404), 1},        {403, 0, IntegrationError(Kind::unauthorized), 1},
        {401, 0, IntegrationError(Kind::unauthorized), 1}, {201, 0, IntegrationError::status(201), 1},
        {200, 500, IntegrationError::status(500), 2},      {200, 429, IntegrationError(Kind::rateLimited), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mergeRequestStatus * 1000 + c.pipelineStatus);
        auto fresh = std::make_shared<test::FakeHttpSession>();
        GitLabClient freshClient(fresh);
        fresh->enqueue(c.mergeRequestStatus, {}, c.mergeRequestStatus == 200 ? "[]" : "{\"message\":\"no\"}");
        if (c.pipelineStatus != 0)
            fresh->enqueue(c.pipelineStatus, {}, "{}");
        try {
            freshClient.fetch("acme/api", kGitLabToken);
            ADD_FAILURE() << "fetch succeeded";
        } catch (const IntegrationError& error) {
            EXPECT_EQ(error, c.expected);
        }
        EXPECT_EQ(fresh->requestCount(), c.requests);
    }
}

TEST_F(GitLabClientTest, InvalidListsFailWithResponse) {
    const std::string valid =
        R"({"id":1,"iid":2,"title":"t","web_url":"https://gitlab.com/a/-/merge_requests/2",)"
        R"("source_branch":"s","target_branch":"main","draft":false,"state":"opened"})";
    const std::string bodies[] = {
        // The first element lacks "draft".
        R"([{"id":1,"iid":2,"title":"t","web_url":"https://gitlab.com/a","source_branch":"s","target_branch":"m","state":"opened"}])",
        "[" + valid +
            R"(,{"id":"3","iid":4,"title":"t","web_url":"https://gitlab.com/a","source_branch":"s","target_branch":"m","draft":true,"state":"opened"}])",
        R"([{"id":1,"iid":2,"title":null,"web_url":"https://gitlab.com/a","source_branch":"s","target_branch":"m","draft":true,"state":"opened"}])",
        R"([{"id":1,"iid":2,"title":"t","web_url":"not a link","source_branch":"s","target_branch":"m","draft":true,"state":"opened"}])",
        R"([{"id":1,"iid":2,"title":"t","web_url":"","source_branch":"s","target_branch":"m","draft":true,"state":"opened"}])",
        R"([{"id":1.5,"iid":2,"title":"t","web_url":"https://gitlab.com/a","source_branch":"s","target_branch":"m","draft":true,"state":"opened"}])",
        R"({"message":"401 Unauthorized"})",
        "[" + valid,
        "",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        session->enqueue(200, {}, body);
        EXPECT_EQ(gitLabErrorKind([&] { client.fetch("acme/api", kGitLabToken); }), Kind::response);
    }
    EXPECT_EQ(session->requestCount(), std::size(bodies));
}

TEST_F(GitLabClientTest, UndecodableAnswerIsNotRevalidated) {
    const std::string missingDraft =
        R"([{"id":1,"iid":2,"title":"t","web_url":"https://gitlab.com/a","source_branch":"s","target_branch":"m","state":"opened"}])";
    session->enqueue(200, {{"ETag", "\"bad\""}}, missingDraft);
    EXPECT_EQ(gitLabErrorKind([&] { client.fetch("acme/platform/api", kGitLabToken); }), Kind::response);

    answerBoth();
    client.fetch("acme/platform/api", kGitLabToken);
    const auto requests = session->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].url, kMergeRequestsUrl);
    EXPECT_FALSE(requests[1].headers.contains("If-None-Match"));

    // A good answer with an ETag is revalidated, and a 304 replays it.
    session->enqueue(304, {}, "");
    session->enqueue(200, {}, "[]");
    const GitLabSnapshot replayed = client.fetch("acme/platform/api", kGitLabToken);
    EXPECT_EQ(session->requests()[3].headers.value("If-None-Match"), "W/\"mr-1\"");
    EXPECT_EQ(replayed.mergeRequests.size(), 2u);
}

TEST_F(GitLabClientTest, CancellingDuringTheFirstReadSendsNoSecond) {
    CancellationToken cancellation;
    session->setOnSend([&](const HttpRequest&, const CancellationToken&) { cancellation.cancel(); });
    answerBoth();
    EXPECT_THROW(client.fetch("acme/platform/api", kGitLabToken, cancellation), CancelledError);
    EXPECT_EQ(session->requestCount(), 1u);
}

TEST_F(GitLabClientTest, PauseOfTheTokenPassesUnchanged) {
    session->enqueue(429, {{"Retry-After", "120"}}, "{}");
    EXPECT_EQ(gitLabErrorKind([&] { client.fetch("acme/api", kGitLabToken); }), Kind::rateLimited);
    const std::optional<Date> retry = client.retryDate(kGitLabToken);
    ASSERT_TRUE(retry);
    EXPECT_GT(*retry, currentDate() + Seconds(100));
    EXPECT_FALSE(client.retryDate(""));
    EXPECT_FALSE(client.retryDate("glpat-another-token-000"));

    EXPECT_THROW(client.fetch("acme/api", kGitLabToken), ProviderCooldown);
    EXPECT_EQ(session->requestCount(), 1u);

    // A copy shares the transport, and with it the pause.
    const GitLabClient copy = client;
    EXPECT_THROW(copy.fetch("acme/api", kGitLabToken), ProviderCooldown);
}

TEST(GitLabLinkTest, KeepsHttpsLinksOnTheGitLabHostOnly) {
    struct Case {
        const char* link;
        bool kept;
    };
    const Case cases[] = {
        {"https://gitlab.com/acme/api/-/merge_requests/1", true},
        {"https://GITLAB.com/acme/api", true},
        {"https://ci.gitlab.com/x", true},
        {"https://a.b.gitlab.com/x", true},
        {"https://gitlab.com", true},
        {"http://gitlab.com/acme/api", false},
        {"HTTPS://gitlab.com/acme/api", false},
        {"https://gitlab.com:443/acme/api", false},
        {"https://gitlab.com:8443/acme/api", false},
        {"https://user@gitlab.com/acme/api", false},
        {"https://user:pw@gitlab.com/acme/api", false},
        {"https://:pw@gitlab.com/acme/api", false},
        {"https://evilgitlab.com/acme/api", false},
        {"https://gitlab.com.evil.example/acme", false},
        {"https://example.com/gitlab.com", false},
        {"javascript:alert(1)", false},
        {"/acme/api", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::optional<std::string> kept = GitLabClient::gitLabLink(c.link);
        EXPECT_EQ(kept.has_value(), c.kept);
        if (c.kept) {
            EXPECT_EQ(*kept, c.link);
        }
    }
    GitLabMergeRequest request;
    request.webURL = "https://gitlab.com:443/a";
    EXPECT_FALSE(request.safeURL());
}

TEST(GitLabPipelineTest, OnlyExactWordsCountAsFailureOrSuccess) {
    struct Case {
        const char* status;
        bool failure;
        bool success;
    };
    const Case cases[] = {
        {"failed", true, false},   {"success", false, true},   {"Failed", false, false},
        {"SUCCESS", false, false}, {"canceled", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        GitLabPipeline pipeline;
        pipeline.status = c.status;
        EXPECT_EQ(pipeline.isFailure(), c.failure);
        EXPECT_EQ(pipeline.isSuccess(), c.success);
    }
}

TEST(GitLabRecordsTest, WriteAndReadBackUnderTheSameKeys) {
    GitLabMergeRequest request{
        7, 3, "Fix \"quotes\"", "https://gitlab.com/a/-/merge_requests/3", "fix", "main", true, "opened"};
    EXPECT_EQ(GitLabMergeRequest::fromJson(request.toJson()), request);
    GitLabPipeline pipeline{9, "failed", "main", "https://gitlab.com/a/-/pipelines/9"};
    EXPECT_EQ(GitLabPipeline::fromJson(pipeline.toJson()), pipeline);
}

} // namespace
} // namespace quillbrook
