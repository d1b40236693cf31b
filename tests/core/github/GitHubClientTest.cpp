#include "core/github/GitHubClient.h"
#include "core/github/GitHubError.h"
#include "core/json/StrictJson.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/TransportError.h"
#include "core/transport/UndecodableAnswer.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/GitHubRows.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <numeric>

namespace quillbrook {
namespace {

using test::FakeHttpSession;
using test::repositoryRows;

const Date kNow = *parseIso8601("2024-05-20T12:00:00Z");
const std::string kToken = "github_pat_11ABCDEFG0123456789_abcdefghijklmnopqrstuvwxyz";

const std::string kOpenUrl =
    "https://api.github.com/repos/quillbrook-test/panel/pulls?state=open&sort=updated&per_page=20";
const std::string kClosedUrl = "https://api.github.com/repos/quillbrook-test/panel/"
                               "pulls?state=closed&sort=updated&direction=desc&per_page=10";
const std::string kCommitsUrl = "https://api.github.com/repos/quillbrook-test/panel/commits?"
                                "since=2024-04-20T00:00:00Z&per_page=100&page=";
const std::string kRunsUrl = "https://api.github.com/repos/quillbrook-test/panel/actions/runs?per_page=10";
const std::string kRepositoryUrl = "https://api.github.com/repos/quillbrook-test/panel";
const std::string kUserReposUrl = "https://api.github.com/user/repos?per_page=100&sort=pushed&page=";

std::string fixture(const char* name) {
    const std::string text = test::readFile(test::projectFixture(std::string("github/") + name));
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

HttpHeaders readHeaders(const std::optional<std::string>& token) {
    HttpHeaders headers{{"Accept", "application/vnd.github+json"},
                        {"X-GitHub-Api-Version", "2022-11-28"},
                        {"User-Agent", "Quillbrook/1.0"}};
    if (token)
        headers.add("Authorization", "Bearer " + *token);
    return headers;
}

HttpResponse ok(std::string body, HttpHeaders headers = {}) {
    return HttpResponse{200, std::move(headers), std::move(body)};
}

// A JSON list of `count` commits, all committed at `date`.
std::string commitPage(std::size_t count, const std::string& date = "2024-05-20T09:00:00Z") {
    nlohmann::json page = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i)
        page.push_back(
            {{"sha", std::to_string(i)}, {"commit", {{"message", "m"}, {"committer", {{"date", date}}}}}});
    return page.dump();
}

std::int64_t totalCommits(const GitHubSnapshot& snapshot) {
    return std::accumulate(snapshot.commitActivity.begin(), snapshot.commitActivity.end(), std::int64_t{0},
                           [](std::int64_t sum, const DailyCommits& day) { return sum + day.count; });
}

// Runs `call` and expects exactly this GitHub error from it.
void expectGitHubError(const std::function<void()>& call, const GitHubError& expected,
                       const std::string& context) {
    try {
        call();
        ADD_FAILURE() << "no error: " << context;
    } catch (const GitHubError& error) {
        EXPECT_EQ(error, expected) << context << ": " << error.what();
    }
}

class GitHubClientTest : public ::testing::Test {
protected:
    GitHubClient client() const {
        return GitHubClient(m_session, {std::string(GitHubClient::kApiRoot), [] { return kNow; }, "UTC"});
    }

    // Answers for the four reads of one refresh; each can be replaced before fetch().
    void enqueueRefresh() {
        m_session->enqueueFor(kOpenUrl, ok(fixture("pulls-open.json")));
        m_session->enqueueFor(kClosedUrl, ok(fixture("pulls-closed.json")));
        m_session->enqueueFor(kCommitsUrl + "1", ok(fixture("commits.json")));
        m_session->enqueueFor(kRunsUrl, ok(fixture("actions-runs.json")));
    }

    std::vector<std::string> sentUrls() const {
        std::vector<std::string> urls;
        for (const HttpRequest& request : m_session->requests())
            urls.push_back(request.url);
        return urls;
    }

    std::shared_ptr<FakeHttpSession> m_session = std::make_shared<FakeHttpSession>();
    const Repository m_repository{"quillbrook-test/panel"};
    CancellationToken m_cancellation;
};

TEST_F(GitHubClientTest, FetchReadsFourListsInOrderAndAssemblesTheSnapshot) {
    enqueueRefresh();
    const GitHubSnapshot snapshot = client().fetch(m_repository, kToken, m_cancellation);

    const std::vector<HttpRequest> requests = m_session->requests();
    ASSERT_EQ(sentUrls(), (std::vector<std::string>{kOpenUrl, kClosedUrl, kCommitsUrl + "1", kRunsUrl}));
    for (const HttpRequest& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.headers, readHeaders(kToken)) << request.url;
        EXPECT_TRUE(request.body.empty());
    }

    EXPECT_EQ(snapshot.repository, m_repository);
    ASSERT_EQ(snapshot.pullRequests.size(), 3u);
    EXPECT_EQ(snapshot.pullRequests[0].number, 42);
    EXPECT_EQ(snapshot.pullRequests[1].draft, true);
    EXPECT_EQ(snapshot.pullRequests[1].user.login, "dependabot[bot]");
    EXPECT_EQ(snapshot.pullRequests[1].title, "WIP: collapsed bar ticker \xE2\x9C\xA8");
    EXPECT_FALSE(snapshot.pullRequests[2].draft);
    ASSERT_EQ(snapshot.recentPullRequests.size(), 2u);
    EXPECT_TRUE(snapshot.recentPullRequests[0].isMerged());
    EXPECT_FALSE(snapshot.recentPullRequests[1].isMerged());
    ASSERT_EQ(snapshot.runs.size(), 3u);
    EXPECT_TRUE(snapshot.runs[0].isFailure());
    EXPECT_EQ(snapshot.runs[2].label(), "in progress");
    EXPECT_FALSE(snapshot.actionsError);
    EXPECT_FALSE(snapshot.actionsRequireUserAction);
    EXPECT_EQ(snapshot.fetchedAt, kNow);

    // 30 UTC days ending today; the commit from 20 April is inside the 30×24 h window but
    // before the series' first day, so it counts nowhere.
    ASSERT_EQ(snapshot.commitActivity.size(), 30u);
    EXPECT_EQ(snapshot.commitActivity.front().day, *parseIso8601("2024-04-21T00:00:00Z"));
    EXPECT_EQ(snapshot.commitActivity.back().day, *parseIso8601("2024-05-20T00:00:00Z"));
    EXPECT_EQ(snapshot.commitActivity[29].count, 1);
    EXPECT_EQ(snapshot.commitActivity[28].count, 2);
    EXPECT_EQ(totalCommits(snapshot), 3);
}

TEST_F(GitHubClientTest, WithoutTokenReadsGoOutUnauthenticatedAndShareOnePause) {
    for (const std::optional<std::string>& token :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto session = std::make_shared<FakeHttpSession>();
        session->enqueue(429, {{"Retry-After", "120"}});
        const GitHubClient gitHub(session, {std::string(GitHubClient::kApiRoot), [] { return kNow; }, "UTC"});
        EXPECT_THROW(gitHub.fetch(m_repository, token, m_cancellation), GitHubError);
        EXPECT_EQ(session->lastRequest().headers, readHeaders(std::nullopt));
        EXPECT_TRUE(gitHub.retryDate(std::nullopt));
        EXPECT_TRUE(gitHub.retryDate(""));
        EXPECT_FALSE(gitHub.retryDate(kToken));
        // The pause refuses the next unauthenticated read before anything is sent.
        EXPECT_THROW(gitHub.repositoryInfo(m_repository, token, m_cancellation), ProviderCooldown);
        EXPECT_EQ(session->requestCount(), 1u);
    }
}

TEST_F(GitHubClientTest, ReadStatusesMapToErrors) {
    using Kind = GitHubError::Kind;
    const struct {
        int status;
        HttpHeaders headers;
        GitHubError expected;
    } cases[] = {
        {401, {}, GitHubError(Kind::unauthorized)},
        {403, {{"X-RateLimit-Remaining", "0"}}, GitHubError(Kind::rateLimited)},
        {403, {{"X-RateLimit-Remaining", "12"}}, GitHubError(Kind::forbidden)},
        {403, {{"X-RateLimit-Remaining", "00"}}, GitHubError(Kind::forbidden)},
        {403, {{"Retry-After", "30"}}, GitHubError(Kind::rateLimited)},
        {403, {}, GitHubError(Kind::forbidden)},
        {404, {}, GitHubError(Kind::notFound)},
        {429, {}, GitHubError(Kind::rateLimited)},
        {302, {{"Location", "https://api.github.com/repositories/1"}}, GitHubError::status(302)},
        {201, {}, GitHubError::status(201)},
        {204, {}, GitHubError::status(204)},
        {422, {}, GitHubError::status(422)},
        {500, {}, GitHubError::status(500)},
        {503, {}, GitHubError::status(503)},
    };
    for (const auto& c : cases) {
        // A fresh client each time: rate-limit answers leave a pause behind.
        m_session = std::make_shared<FakeHttpSession>();
        m_session->enqueue(c.status, c.headers, "{}");
        expectGitHubError([&] { client().repositoryInfo(m_repository, kToken, m_cancellation); }, c.expected,
                          std::to_string(c.status));
        EXPECT_EQ(m_session->lastRequest().url, kRepositoryUrl);
    }
}

TEST_F(GitHubClientTest, RepositoryInfoDecodesTheRepository) {
    m_session->enqueue(ok(fixture("repository.json")));
    EXPECT_EQ(client().repositoryInfo(m_repository, std::nullopt, m_cancellation),
              (RepositoryInfo{"quillbrook-test/panel", true, "main"}));
    EXPECT_EQ(m_session->lastRequest().method, "GET");
    EXPECT_EQ(m_session->lastRequest().headers, readHeaders(std::nullopt));
}

TEST_F(GitHubClientTest, UndecodableBodyFailsAndIsNotRevalidated) {
    const std::string badBodies[] = {
        "<html>Unicorn!</html>",                                                                 // not JSON
        R"({"full_name": "quillbrook-test/panel", "priv)",                                       // truncated
        R"({"full_name": "quillbrook-test/panel", "private": "yes", "default_branch": "main"})", // wrong type
        R"({"full_name": "quillbrook-test/panel", "private": true})", // missing key
        "null",
        // Nested past the reader's depth, refused before it is built.
        R"({"full_name": "quillbrook-test/panel", "x": )" + std::string(100'000, '[') +
            std::string(100'000, ']') + "}",
    };
    for (const std::string& body : badBodies) {
        m_session = std::make_shared<FakeHttpSession>();
        const GitHubClient gitHub = client();
        m_session->enqueue(ok(body, {{"ETag", "W/\"bad\""}}));
        EXPECT_THROW(gitHub.repositoryInfo(m_repository, kToken, m_cancellation), DecodingError)
            << body.substr(0, 80);
        m_session->enqueue(ok(fixture("repository.json"), {{"ETag", "\"good\""}}));
        EXPECT_NO_THROW(gitHub.repositoryInfo(m_repository, kToken, m_cancellation));
        EXPECT_FALSE(m_session->lastRequest().headers.contains("If-None-Match")) << body.substr(0, 80);
    }
}

TEST_F(GitHubClientTest, RevalidatesWithTheStoredETag) {
    const GitHubClient gitHub = client();
    m_session->enqueue(ok(fixture("repository.json"), {{"ETag", "\"abc\""}}));
    gitHub.repositoryInfo(m_repository, kToken, m_cancellation);
    m_session->enqueue(304, {});
    EXPECT_EQ(gitHub.repositoryInfo(m_repository, kToken, m_cancellation).defaultBranch, "main");
    EXPECT_EQ(m_session->lastRequest().headers.value("If-None-Match"), "\"abc\"");

    // Clearing the cache forgets it.
    gitHub.clearCache();
    m_session->enqueue(ok(fixture("repository.json")));
    gitHub.repositoryInfo(m_repository, kToken, m_cancellation);
    EXPECT_FALSE(m_session->lastRequest().headers.contains("If-None-Match"));
}

TEST_F(GitHubClientTest, FetchKeepsWhatItCouldReadWhenLaterReadsFail) {
    const auto serverError = HttpResponse{500, {}, "{}"};
    const auto notFound = HttpResponse{404, {}, R"({"message": "Not Found"})"};
    const struct {
        std::string what;
        std::string url;
        std::optional<HttpResponse> answer;
        std::exception_ptr error;
        std::size_t closed;
        std::size_t runs;
        std::optional<std::string> actionsError;
        bool actionsRequireUserAction;
    } cases[] = {
        {"closed 500", kClosedUrl, serverError, nullptr, 0, 3, std::nullopt, false},
        {"closed null", kClosedUrl, ok("null"), nullptr, 0, 3, std::nullopt, false},
        {"closed undecodable", kClosedUrl, ok(R"([{"id": 1}])"), nullptr, 0, 3, std::nullopt, false},
        {"closed offline", kClosedUrl, std::nullopt,
         std::make_exception_ptr(TransportError(TransportError::Kind::cannotConnectToHost)), 0, 3,
         std::nullopt, false},
        {"runs 500", kRunsUrl, serverError, nullptr, 2, 0,
         "GitHub is unavailable (HTTP 500). Try again later.", false},
        {"runs 404", kRunsUrl, notFound, nullptr, 2, 0,
         "Repository not found or not accessible with this token.", true},
        {"runs 403", kRunsUrl, HttpResponse{403, {}, "{}"}, nullptr, 2, 0,
         "GitHub denied access. Check the token\xE2\x80\x99s repository permissions and organization policy.",
         true},
        {"runs envelope missing", kRunsUrl, ok(R"({"total_count": 0})"), nullptr, 2, 0,
         UndecodableAnswer::sentence("GitHub"), false},
        {"runs timed out", kRunsUrl, std::nullopt,
         std::make_exception_ptr(TransportError(TransportError::Kind::timedOut)), 2, 0,
         TransportError::sentence(TransportError::Kind::timedOut), false},
    };
    for (const auto& c : cases) {
        m_session = std::make_shared<FakeHttpSession>();
        if (c.answer)
            m_session->enqueueFor(c.url, *c.answer);
        else
            m_session->enqueueErrorFor(c.url, c.error);
        enqueueRefresh();
        const GitHubSnapshot snapshot = client().fetch(m_repository, kToken, m_cancellation);
        EXPECT_EQ(snapshot.pullRequests.size(), 3u) << c.what;
        EXPECT_EQ(snapshot.recentPullRequests.size(), c.closed) << c.what;
        EXPECT_EQ(snapshot.runs.size(), c.runs) << c.what;
        EXPECT_EQ(snapshot.actionsError, c.actionsError) << c.what;
        EXPECT_EQ(snapshot.actionsRequireUserAction, c.actionsRequireUserAction) << c.what;
        EXPECT_EQ(totalCommits(snapshot), 3) << c.what;
    }
}

TEST_F(GitHubClientTest, FetchFailsWhenTheOpenPullRequestsCannotBeRead) {
    m_session->enqueue(500, {}, "{}");
    expectGitHubError([&] { client().fetch(m_repository, kToken, m_cancellation); }, GitHubError::status(500),
                      "open pull requests");
    EXPECT_EQ(m_session->requestCount(), 1u);

    // An undecodable list shows a plain sentence naming GitHub; the decoder's detail is logged.
    const test::LogCapture log;
    m_session->enqueue(ok(R"([{"id": 1, "number": 1, "title": "x"}])"));
    try {
        client().fetch(m_repository, kToken, m_cancellation);
        ADD_FAILURE() << "no error";
    } catch (const UndecodableAnswer& error) {
        EXPECT_STREQ(
            error.what(),
            "GitHub returned an answer that could not be read. Previously fetched data is unchanged.");
    }
    EXPECT_EQ(m_session->requestCount(), 2u);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(log.messages()[0].level, LogLevel::warning);
    EXPECT_NE(log.text().find("GitHub answer to GET https://api.github.com/repos/"), std::string::npos)
        << log.text();
    EXPECT_NE(log.text().find("required key is missing"), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find(kToken), std::string::npos);
}

TEST_F(GitHubClientTest, PauseAnnouncedByTheFirstReadStopsTheRest) {
    m_session->enqueueFor(kOpenUrl, ok(fixture("pulls-open.json"), {{"X-RateLimit-Remaining", "0"}}));
    const GitHubClient gitHub = client();
    const GitHubSnapshot snapshot = gitHub.fetch(m_repository, kToken, m_cancellation);

    EXPECT_EQ(m_session->requestCount(), 1u);
    EXPECT_EQ(snapshot.pullRequests.size(), 3u);
    EXPECT_TRUE(snapshot.recentPullRequests.empty());
    EXPECT_TRUE(snapshot.runs.empty());
    EXPECT_EQ(snapshot.commitActivity.size(), 30u);
    EXPECT_EQ(totalCommits(snapshot), 0);
    const std::optional<Date> retryAt = gitHub.retryDate(kToken);
    ASSERT_TRUE(retryAt);
    EXPECT_EQ(snapshot.actionsError, std::string(ProviderCooldown(*retryAt).what()));
    EXPECT_FALSE(snapshot.actionsRequireUserAction);
}

TEST_F(GitHubClientTest, CommitPagingStopsAtAShortPageAFailureOrThreePages) {
    const struct {
        std::vector<std::optional<std::string>> pages; // nothing: the page fails with a 500
        std::size_t requests;
        std::int64_t commits;
    } cases[] = {
        {{commitPage(3)}, 1, 3},
        {{commitPage(100), commitPage(99)}, 2, 199},
        {{commitPage(100), commitPage(100), commitPage(100)}, 3, 300},
        {{commitPage(100), std::nullopt}, 2, 100},
        {{commitPage(100), std::string("null")}, 2, 100},
        {{commitPage(100), std::string(R"([{"sha": 5}])")}, 2, 100},
        {{std::string("[]")}, 1, 0},
    };
    for (const auto& c : cases) {
        m_session = std::make_shared<FakeHttpSession>();
        m_session->enqueueFor(kOpenUrl, ok("[]"));
        m_session->enqueueFor(kClosedUrl, ok("[]"));
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            const std::string url = kCommitsUrl + std::to_string(i + 1);
            m_session->enqueueFor(url, c.pages[i] ? ok(*c.pages[i]) : HttpResponse{500, {}, ""});
        }
        m_session->enqueueFor(kRunsUrl, ok(R"({"workflow_runs": []})"));

        const GitHubSnapshot snapshot = client().fetch(m_repository, kToken, m_cancellation);
        EXPECT_EQ(m_session->requestCount(), c.requests + 3) << c.commits;
        EXPECT_EQ(totalCommits(snapshot), c.commits);
        EXPECT_EQ(snapshot.commitActivity.back().count, c.commits);
        EXPECT_FALSE(snapshot.actionsError);
    }
}

// The fixture's first element of a list, `count` times.
std::string repeatedFirst(const std::string& list, std::size_t count) {
    const nlohmann::json first = nlohmann::json::parse(list).at(0);
    return nlohmann::json(std::vector<nlohmann::json>(count, first)).dump();
}

// A server that ignores the page size sends hundreds of rows: no more are read than were asked
// for, so a page never holds more than its provider's lists would.
TEST_F(GitHubClientTest, AServerThatIgnoresThePageSizeIsReadOnlyAsFarAsItWasAsked) {
    const std::string runs = nlohmann::json::parse(fixture("actions-runs.json")).at("workflow_runs").dump();
    m_session->enqueueFor(kOpenUrl, ok(repeatedFirst(fixture("pulls-open.json"), 500)));
    m_session->enqueueFor(kClosedUrl, ok(repeatedFirst(fixture("pulls-closed.json"), 500)));
    m_session->enqueueFor(kCommitsUrl + "1", ok(commitPage(400)));
    m_session->enqueueFor(kCommitsUrl + "2", ok(commitPage(400)));
    m_session->enqueueFor(kCommitsUrl + "3", ok(commitPage(400)));
    m_session->enqueueFor(kRunsUrl, ok(R"({"workflow_runs": )" + repeatedFirst(runs, 500) + "}"));

    const GitHubSnapshot snapshot = client().fetch(m_repository, kToken, m_cancellation);
    EXPECT_EQ(snapshot.pullRequests.size(), 20u);
    EXPECT_EQ(snapshot.recentPullRequests.size(), 10u);
    EXPECT_EQ(snapshot.runs.size(), 10u);
    EXPECT_EQ(totalCommits(snapshot), 300);

    // The repository picker: 1,000 rows on each page still make three pages of 100.
    for (int page = 1; page <= 3; ++page)
        m_session->enqueueFor(kUserReposUrl + std::to_string(page),
                              ok(repositoryRows("p" + std::to_string(page) + "/r", 1'000).dump()));
    EXPECT_EQ(client().repositories(kToken, m_cancellation).size(), 300u);
}

TEST_F(GitHubClientTest, CancellationEndsFetchWithoutSnapshot) {
    for (const std::string& cancelDuring : {kOpenUrl, kClosedUrl, kCommitsUrl + "1", kRunsUrl}) {
        m_session = std::make_shared<FakeHttpSession>();
        enqueueRefresh();
        CancellationToken cancellation;
        m_session->setOnSend([&](const HttpRequest& request, const CancellationToken&) {
            if (request.url == cancelDuring)
                cancellation.cancel();
        });
        EXPECT_THROW(client().fetch(m_repository, kToken, cancellation), CancelledError) << cancelDuring;
        EXPECT_EQ(m_session->requests().back().url, cancelDuring);
    }
}

TEST_F(GitHubClientTest, RepositoriesPagesAndSkipsNamesListedOnEarlierPages) {
    nlohmann::json second = repositoryRows("second/r", 35);
    second.push_back(repositoryRows("first/r", 3)[2]);      // already on page 1: dropped
    second.push_back(repositoryRows("first/r", 6)[5]);      // already on page 1: dropped
    second.push_back(repositoryRows("second/twice", 1)[0]); // twice on this page: both kept
    second.push_back(repositoryRows("second/twice", 1)[0]);
    second.push_back(repositoryRows("FIRST/r", 1)[0]); // another case is another name
    m_session->enqueueFor(kUserReposUrl + "1", ok(repositoryRows("first/r", 100).dump()));
    m_session->enqueueFor(kUserReposUrl + "2", ok(second.dump()));

    const std::vector<RepositoryInfo> rows = client().repositories(kToken, m_cancellation);
    EXPECT_EQ(sentUrls(), (std::vector<std::string>{kUserReposUrl + "1", kUserReposUrl + "2"}));
    EXPECT_EQ(m_session->lastRequest().headers, readHeaders(kToken));
    ASSERT_EQ(rows.size(), 100u + 35u + 3u);
    EXPECT_EQ(rows[100].fullName, "second/r0");
    EXPECT_EQ(rows[135].fullName, "second/twice0");
    EXPECT_EQ(rows[136].fullName, "second/twice0");
    EXPECT_EQ(rows[137].fullName, "FIRST/r0");
}

TEST_F(GitHubClientTest, RepositoriesStopsAfterThreePagesAndFailsOnAnyPage) {
    for (int page = 1; page <= 3; ++page)
        m_session->enqueueFor(kUserReposUrl + std::to_string(page),
                              ok(repositoryRows("p" + std::to_string(page) + "/r", 100).dump()));
    EXPECT_EQ(client().repositories(kToken, m_cancellation).size(), 300u);
    EXPECT_EQ(m_session->requestCount(), 3u);

    m_session = std::make_shared<FakeHttpSession>();
    m_session->enqueueFor(kUserReposUrl + "1", ok(repositoryRows("a/r", 100).dump()));
    m_session->enqueueFor(kUserReposUrl + "2", HttpResponse{401, {}, "{}"});
    expectGitHubError([&] { client().repositories(kToken, m_cancellation); },
                      GitHubError(GitHubError::Kind::unauthorized), "second page");

    m_session = std::make_shared<FakeHttpSession>();
    expectGitHubError([&] { client().repositories("", m_cancellation); },
                      GitHubError(GitHubError::Kind::unauthorized), "empty token");
    EXPECT_EQ(m_session->requestCount(), 0u);
}

TEST_F(GitHubClientTest, TokenWithControlCharactersNeverReachesAHeader) {
    const std::string badTokens[] = {kToken + "\n", "ghp_a\r\nX-Evil: 1", std::string("ghp_\0x", 6),
                                     "ghp\t1"};
    for (const std::string& token : badTokens) {
        m_session = std::make_shared<FakeHttpSession>();
        const GitHubClient gitHub = client();
        const auto expectUnauthorized = [&](const std::function<void()>& call) {
            expectGitHubError(call, GitHubError(GitHubError::Kind::unauthorized), token);
        };
        expectUnauthorized([&] { gitHub.fetch(m_repository, token, m_cancellation); });
        expectUnauthorized([&] { gitHub.repositoryInfo(m_repository, token, m_cancellation); });
        expectUnauthorized([&] { gitHub.repositories(token, m_cancellation); });
        expectUnauthorized([&] { gitHub.createRepository("demo", false, token, m_cancellation); });
        EXPECT_EQ(m_session->requestCount(), 0u);
    }
}

TEST_F(GitHubClientTest, CreateRepositoryPostsTheTrimmedName) {
    m_session->enqueue(
        201, {{"Location", "https://api.github.com/repos/ada-dev/demo"}},
        R"({"id": 9, "full_name": "ada-dev/demo", "private": true, "default_branch": "main"})");
    const RepositoryInfo created = client().createRepository(" demo \n", true, kToken, m_cancellation);
    EXPECT_EQ(created, (RepositoryInfo{"ada-dev/demo", true, "main"}));

    const HttpRequest sent = m_session->lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "https://api.github.com/user/repos");
    HttpHeaders expected = readHeaders(kToken);
    expected.add("Content-Type", "application/json");
    EXPECT_EQ(sent.headers, expected);
    EXPECT_EQ(nlohmann::json::parse(sent.body), (nlohmann::json{{"name", "demo"}, {"private", true}}));
}

TEST_F(GitHubClientTest, CreateRepositoryChecksNameThenTokenBeforeSending) {
    const struct {
        std::string name;
        std::string token;
        GitHubError::Kind expected;
    } cases[] = {
        {"bad name", "", GitHubError::Kind::invalidRepositoryName},
        {"bad name", kToken, GitHubError::Kind::invalidRepositoryName},
        {"owner/demo", kToken, GitHubError::Kind::invalidRepositoryName},
        {"demo", "", GitHubError::Kind::unauthorized},
    };
    for (const auto& c : cases) {
        expectGitHubError([&] { client().createRepository(c.name, false, c.token, m_cancellation); },
                          GitHubError(c.expected), c.name);
    }
    EXPECT_EQ(m_session->requestCount(), 0u);
}

TEST_F(GitHubClientTest, CreateRepositoryStatusesMapToErrors) {
    using Kind = GitHubError::Kind;
    const struct {
        int status;
        HttpHeaders headers;
        std::string body;
        GitHubError expected;
    } cases[] = {
        {401, {}, "{}", GitHubError(Kind::unauthorized)},
        {403, {}, "{}", GitHubError(Kind::cannotCreate)},
        {403, {{"X-RateLimit-Remaining", "0"}}, "{}", GitHubError(Kind::rateLimited)},
        {403, {{"Retry-After", "60"}}, "{}", GitHubError(Kind::rateLimited)},
        {404, {}, "{}", GitHubError(Kind::cannotCreate)},
        {422, {}, R"({"message": "Repository creation failed."})", GitHubError(Kind::nameTaken)},
        {429, {}, "{}", GitHubError(Kind::rateLimited)},
        {200,
         {},
         R"({"full_name": "a/demo", "private": false, "default_branch": "main"})",
         GitHubError::status(200)},
        {500, {}, "{}", GitHubError::status(500)},
        {201, {}, R"({"full_name": "a/demo", "private": false})", GitHubError(Kind::invalidResponse)},
        {201, {}, "not json", GitHubError(Kind::invalidResponse)},
    };
    for (const auto& c : cases) {
        m_session = std::make_shared<FakeHttpSession>();
        m_session->enqueue(c.status, c.headers, c.body);
        expectGitHubError([&] { client().createRepository("demo", false, kToken, m_cancellation); },
                          c.expected, std::to_string(c.status));
    }
}

TEST_F(GitHubClientTest, CreateRepositoryIsRefusedDuringAPause) {
    const GitHubClient gitHub = client();
    m_session->enqueue(429, {{"Retry-After", "120"}});
    EXPECT_THROW(gitHub.repositoryInfo(m_repository, kToken, m_cancellation), GitHubError);
    EXPECT_THROW(gitHub.createRepository("demo", false, kToken, m_cancellation), ProviderCooldown);
    EXPECT_EQ(m_session->requestCount(), 1u);
}

TEST(GitHubClientNameTest, ValidatesNewRepositoryNames) {
    EXPECT_EQ(GitHubClient::validateNewRepositoryName(" demo\n"), "demo");
    EXPECT_EQ(GitHubClient::validateNewRepositoryName(".github"), ".github");
    EXPECT_EQ(GitHubClient::validateNewRepositoryName(std::string(100, 'a')), std::string(100, 'a'));
    for (const std::string& name :
         {std::string(), std::string(" \n"), std::string("."), std::string(".."), std::string("a/b"),
          std::string(101, 'a'), std::string("na me"), std::string("caf\xC3\xA9")}) {
        expectGitHubError([&] { GitHubClient::validateNewRepositoryName(name); },
                          GitHubError(GitHubError::Kind::invalidRepositoryName), name);
    }
}

} // namespace
} // namespace quillbrook
