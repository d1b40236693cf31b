#include "core/vercel/VercelClient.h"

#include "core/json/StrictJson.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/TransportError.h"
#include "core/vercel/VercelError.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/ManualClock.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

namespace quillbrook {
namespace {

using test::FakeHttpSession;

constexpr const char* kToken = "vcp_token123";
constexpr const char* kApi = "https://api.vercel.com";

const char* const kTeamsUrl = "https://api.vercel.com/v2/teams?limit=20";
const char* const kPersonalUrl = "https://api.vercel.com/v9/projects?limit=100";

std::string teamProjectsUrl(const std::string& encodedTeamID) {
    return std::string(kPersonalUrl) + "&teamId=" + encodedTeamID;
}

std::string projectsBody(std::initializer_list<const char*> ids) {
    std::string body = R"({"projects":[)";
    bool first = true;
    for (const char* id : ids) {
        body += std::string(first ? "" : ",") + R"({"id":")" + id + R"(","name":"name-)" + id +
                R"(","framework":null})";
        first = false;
    }
    return body + R"(],"pagination":{"count":0,"next":null}})";
}

std::string teamsBody(int count) {
    std::string body = R"({"teams":[)";
    for (int i = 1; i <= count; ++i)
        body += std::string(i > 1 ? "," : "") + R"({"id":"team_)" + std::to_string(i) + R"(","slug":"t)" +
                std::to_string(i) + R"(","name":"Team )" + std::to_string(i) + R"("})";
    return body + "]}";
}

std::vector<std::string> choiceLabels(const std::vector<VercelProjectChoice>& choices) {
    std::vector<std::string> labels;
    for (const auto& choice : choices)
        labels.push_back(choice.project.id + "@" + (choice.team ? choice.team->id : std::string("personal")));
    return labels;
}

std::vector<std::string> requestUrls(const FakeHttpSession& session) {
    std::vector<std::string> urls;
    for (const auto& request : session.requests())
        urls.push_back(request.url);
    return urls;
}

class VercelClientTest : public ::testing::Test {
protected:
    VercelClientTest()
        : m_session(std::make_shared<FakeHttpSession>()), m_client(m_session, m_clock.function()) {}

    static HttpResponse ok(std::string body, HttpHeaders headers = {}) {
        return {200, std::move(headers), std::move(body)};
    }

    VercelError expectVercelError(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const VercelError& error) {
            return error;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "unexpected error: " << other.what();
            throw;
        }
        ADD_FAILURE() << "no error thrown";
        return VercelError(VercelError::Kind::invalidResponse);
    }

    test::ManualClock m_clock{dateFromUnixSeconds(1'700'000'000.0)};
    std::shared_ptr<FakeHttpSession> m_session;
    VercelClient m_client;
    CancellationToken m_cancellation;
};

TEST_F(VercelClientTest, FetchSendsOneExactRequest) {
    struct Case {
        VercelConfiguration configuration;
        std::string url;
    };
    const Case cases[] = {
        {VercelConfiguration("site", ""), "https://api.vercel.com/v7/deployments?projectId=site&limit=40"},
        {VercelConfiguration("prj_A-1", "team_B-2"),
         "https://api.vercel.com/v7/deployments?projectId=prj_A-1&limit=40&teamId=team_B-2"},
    };
    for (const Case& c : cases) {
        m_session->enqueue(ok(R"({"deployments":[]})"));
        const VercelSnapshot snapshot = m_client.fetch(c.configuration, kToken, m_cancellation);
        EXPECT_TRUE(snapshot.deployments.empty());
        const HttpRequest sent = m_session->lastRequest();
        EXPECT_EQ(sent.method, "GET");
        EXPECT_EQ(sent.url, c.url);
        EXPECT_EQ(sent.body, "");
        const HttpHeaders expected = {{"Authorization", "Bearer vcp_token123"},
                                      {"Accept", "application/json"},
                                      {"User-Agent", "Quillbrook/1.0"}};
        EXPECT_EQ(sent.headers, expected);
    }
}

TEST_F(VercelClientTest, FetchDecodesDeploymentsInOrderAndStampsTheRead) {
    m_session->enqueue(ok(test::readFile(test::projectFixture("vercel/deployments.json"))));
    const VercelSnapshot snapshot =
        m_client.fetch(VercelConfiguration("acme-site", ""), kToken, m_cancellation);
    ASSERT_EQ(snapshot.deployments.size(), 3u);
    EXPECT_EQ(snapshot.deployments[0].uid, "dpl_89qyp1cskzkLrVicDaZoDbjyHuDJ");
    EXPECT_EQ(snapshot.deployments[1].status(), "ERROR");
    EXPECT_EQ(snapshot.deployments[2].status(), "BUILDING");
    EXPECT_EQ(snapshot.fetchedAt, dateFromUnixSeconds(1'700'000'000.0));
}

TEST_F(VercelClientTest, RevalidatedListGivesTheSameDeploymentsWithANewStamp) {
    const std::string body = test::readFile(test::projectFixture("vercel/deployments.json"));
    m_session->enqueue(ok(body, {{"ETag", "W/\"deployments-1\""}}));
    m_session->enqueue(304, {{"ETag", "W/\"deployments-1\""}});
    const VercelConfiguration configuration("acme-site", "");
    const VercelSnapshot first = m_client.fetch(configuration, kToken, m_cancellation);
    m_clock.advance(60);
    const VercelSnapshot second = m_client.fetch(configuration, kToken, m_cancellation);
    EXPECT_EQ(second.deployments, first.deployments);
    EXPECT_GT(second.fetchedAt, first.fetchedAt);
    EXPECT_EQ(m_session->lastRequest().headers.value("If-None-Match"), "W/\"deployments-1\"");
}

TEST_F(VercelClientTest, BadKeysFailEveryOperationBeforeSending) {
    const std::string keys[] = {
        "",
        "vcp_token\n",
        "vcp_token\r\nX-Injected: 1",
        " vcp_token",
        "vcp to ken",
        "vcp_token\t",
        std::string("vcp_\0token", 10),
        "vcp_\x7Ftoken",
        "vcp_\x01token",
        "vcp_token\xC2\x85",     // U+0085
        "vcp_token\xE2\x80\xA8", // U+2028
        "vcp_token\xC2\xA0",     // no-break space
    };
    const VercelConfiguration configuration("site", "");
    for (const std::string& key : keys) {
        EXPECT_EQ(expectVercelError([&] { m_client.fetch(configuration, key, m_cancellation); }).kind(),
                  VercelError::Kind::missingToken);
        EXPECT_EQ(expectVercelError([&] { m_client.availableProjects(key, m_cancellation); }).kind(),
                  VercelError::Kind::missingToken);
        EXPECT_EQ(expectVercelError([&] { m_client.projectInfo(configuration, key, m_cancellation); }).kind(),
                  VercelError::Kind::missingToken);
    }
    EXPECT_EQ(m_session->requestCount(), 0u);
}

TEST_F(VercelClientTest, StoredConfigurationsAreCheckedAgainBeforeUse) {
    const char* stored[] = {
        R"({"projectID":"site&limit=1"})",
        R"({"projectID":"../v2/user"})",
        R"({"projectID":""})",
        R"({"projectID":"site","teamID":"team#1"})",
        R"({"projectID":"site","teamID":"team\r\nx"})",
    };
    for (const char* text : stored) {
        const auto configuration = VercelConfiguration::fromJson(json::parse(text));
        EXPECT_EQ(expectVercelError([&] { m_client.fetch(configuration, kToken, m_cancellation); }).kind(),
                  VercelError::Kind::invalidConfiguration)
            << text;
        EXPECT_EQ(
            expectVercelError([&] { m_client.projectInfo(configuration, kToken, m_cancellation); }).kind(),
            VercelError::Kind::invalidConfiguration)
            << text;
    }
    EXPECT_EQ(m_session->requestCount(), 0u);

    // Surrounding white space of a stored identifier is trimmed as the checks do.
    m_session->enqueue(ok(R"({"deployments":[]})"));
    m_client.fetch(VercelConfiguration::fromJson(json::parse(R"({"projectID":" site ","teamID":""})")),
                   kToken, m_cancellation);
    EXPECT_EQ(m_session->lastRequest().url, "https://api.vercel.com/v7/deployments?projectId=site&limit=40");
}

TEST_F(VercelClientTest, StatusesMapToErrors) {
    struct Case {
        int status;
        VercelError expected;
        bool requiresUserAction;
    };
    const Case cases[] = {
        {401, VercelError(VercelError::Kind::unauthorized), true},
        {403, VercelError(VercelError::Kind::forbidden), true},
        {404, VercelError(VercelError::Kind::notFound), true},
        {429, VercelError(VercelError::Kind::rateLimited), false},
        {500, VercelError::status(500), false},
        {302, VercelError::status(302), false},
        {204, VercelError::status(204), false},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh client so a 429 pause does not block the next case.
        auto session = std::make_shared<FakeHttpSession>();
        const VercelClient client(session);
        session->enqueue(c.status, {}, R"({"error":{"code":"x"}})");
        const VercelError error =
            expectVercelError([&] { client.fetch(VercelConfiguration("site", ""), kToken, m_cancellation); });
        EXPECT_EQ(error, c.expected) << c.status;
        EXPECT_EQ(error.requiresUserAction(), c.requiresUserAction) << c.status;
    }
}

TEST_F(VercelClientTest, UndecodableListsFailWithTheDecoderErrorAndAreForgotten) {
    const char* bodies[] = {
        "",
        "not json",
        R"({"deployments":[{"uid":"a","name":"s","created":1})", // truncated
        R"({"deployments":null})",
        R"({"items":[]})",
        R"({"deployments":{"uid":"a"}})",
        R"([])",
        R"({"deployments":[{"uid":"a","name":"s","created":1},{"uid":"b","name":"s"}]})", // one lacks
                                                                                          // "created"
        R"({"deployments":[{"uid":"a","name":"s","created":"yesterday"}]})",
        R"({"deployments":[{"uid":"a","name":"s","created":1,"meta":{"githubCommitRef":null}}]})",
    };
    const VercelConfiguration configuration("site", "");
    for (const char* body : bodies) {
        m_session->enqueue(ok(body, {{"ETag", "\"bad\""}}));
        EXPECT_THROW(m_client.fetch(configuration, kToken, m_cancellation), DecodingError) << body;
        // The bad answer is not revalidated next time.
        m_session->enqueue(ok(R"({"deployments":[]})"));
        EXPECT_NO_THROW(m_client.fetch(configuration, kToken, m_cancellation));
        EXPECT_FALSE(m_session->lastRequest().headers.contains("If-None-Match")) << body;
    }
}

TEST_F(VercelClientTest, TransportFailuresPassOnUnchanged) {
    m_session->enqueueError(TransportError::Kind::timedOut);
    try {
        m_client.fetch(VercelConfiguration("site", ""), kToken, m_cancellation);
        ADD_FAILURE() << "no error";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.kind(), TransportError::Kind::timedOut);
    }
}

TEST_F(VercelClientTest, ProjectPickerListsPersonalProjectsThenEachTeamsNewOnes) {
    m_session->enqueueFor(kTeamsUrl, ok(teamsBody(3)));
    m_session->enqueueFor(kPersonalUrl, ok(projectsBody({"p1", "shared"})));
    m_session->enqueueFor(teamProjectsUrl("team_1"), ok(projectsBody({"shared", "t1", "t1", "both"})));
    m_session->enqueueFor(teamProjectsUrl("team_2"), ok(projectsBody({"both", "t2"})));
    m_session->enqueueFor(teamProjectsUrl("team_3"), ok("null"));

    const auto choices = m_client.availableProjects(kToken, m_cancellation);
    const std::vector<std::string> expected = {"p1@personal", "shared@personal", "t1@team_1",
                                               "t1@team_1",   "both@team_1",     "t2@team_2"};
    EXPECT_EQ(choiceLabels(choices), expected);
    EXPECT_EQ(choices[2].team, (VercelTeam{"team_1", "Team 1", "t1"}));
    EXPECT_EQ(choices[2].project.name, "name-t1");
    const std::vector<std::string> urls = {kTeamsUrl, kPersonalUrl, teamProjectsUrl("team_1"),
                                           teamProjectsUrl("team_2"), teamProjectsUrl("team_3")};
    EXPECT_EQ(requestUrls(*m_session), urls);
    for (const auto& request : m_session->requests())
        EXPECT_EQ(request.headers.value("Authorization"), "Bearer vcp_token123");
}

// A server that ignores the limits asked for sends far more entries: no more are read than
// were asked for (40 deployments, 20 teams, 100 projects a list).
TEST_F(VercelClientTest, AServerThatIgnoresTheLimitsIsReadOnlyAsFarAsItWasAsked) {
    nlohmann::json deployments =
        nlohmann::json::parse(test::readFile(test::projectFixture("vercel/deployments.json")));
    const nlohmann::json first = deployments.at("deployments").at(0);
    deployments["deployments"] = std::vector<nlohmann::json>(1'000, first);
    m_session->enqueue(ok(deployments.dump()));
    EXPECT_EQ(m_client.fetch(VercelConfiguration("site", ""), kToken, m_cancellation).deployments.size(),
              40u);

    nlohmann::json projects = nlohmann::json::parse(projectsBody({"p"}));
    projects["projects"] = std::vector<nlohmann::json>(1'000, projects["projects"][0]);
    m_session->enqueueFor(kTeamsUrl, ok(teamsBody(30)));
    m_session->enqueueFor(kPersonalUrl, ok(projects.dump()));
    for (int i = 1; i <= 10; ++i)
        m_session->enqueueFor(teamProjectsUrl("team_" + std::to_string(i)), ok(projects.dump()));
    EXPECT_EQ(m_client.availableProjects(kToken, m_cancellation).size(), 100u)
        << "the teams list the same project, listed once";
}

TEST_F(VercelClientTest, ProjectPickerReadsTenTeamsAndSkipsThoseThatFail) {
    // Twelve teams; of the ten read, pages 2 to 5 fail in different ways: a status, a bad body,
    // an undecodable project and a network error.
    m_session->enqueueFor(kTeamsUrl, ok(teamsBody(12)));
    m_session->enqueueFor(kPersonalUrl, ok(projectsBody({})));
    for (int i = 1; i <= 10; ++i) {
        const std::string url = teamProjectsUrl("team_" + std::to_string(i));
        switch (i) {
        case 2:
            m_session->enqueueFor(url, {500, {}, ""});
            break;
        case 3:
            m_session->enqueueFor(url, ok("{"));
            break;
        case 4:
            m_session->enqueueFor(url, ok(R"({"projects":[{"id":"x"}]})"));
            break;
        case 5:
            m_session->enqueueErrorFor(
                url, std::make_exception_ptr(TransportError(TransportError::Kind::timedOut)));
            break;
        default:
            m_session->enqueueFor(url, ok(projectsBody({("p" + std::to_string(i)).c_str()})));
        }
    }
    const auto choices = m_client.availableProjects(kToken, m_cancellation);
    const std::vector<std::string> expected = {"p1@team_1", "p6@team_6", "p7@team_7",
                                               "p8@team_8", "p9@team_9", "p10@team_10"};
    EXPECT_EQ(choiceLabels(choices), expected);
    EXPECT_EQ(m_session->requestCount(), 12u);
    EXPECT_EQ(m_session->pendingAnswers(), 0u);
}

TEST_F(VercelClientTest, ProjectPickerSurvivesUnreadableTeamsButNotAnUnreadablePersonalList) {
    // Teams refused: the personal projects still come back.
    m_session->enqueueFor(kTeamsUrl, {403, {}, ""});
    m_session->enqueueFor(kPersonalUrl, ok(projectsBody({"p1"})));
    EXPECT_EQ(choiceLabels(m_client.availableProjects(kToken, m_cancellation)),
              std::vector<std::string>{"p1@personal"});

    // Personal list refused: the call fails even though the teams were read.
    m_session->enqueueFor(kTeamsUrl, ok(teamsBody(1)));
    m_session->enqueueFor(kPersonalUrl, {401, {}, ""});
    EXPECT_EQ(expectVercelError([&] { m_client.availableProjects(kToken, m_cancellation); }).kind(),
              VercelError::Kind::unauthorized);

    // An undecodable personal list passes the decoder's error on.
    m_session->enqueueFor(kTeamsUrl, ok(teamsBody(0)));
    m_session->enqueueFor(kPersonalUrl, ok(R"({"projects":[{"id":"p1","name":7}]})"));
    EXPECT_THROW(m_client.availableProjects(kToken, m_cancellation), DecodingError);
    EXPECT_EQ(m_session->pendingAnswers(), 0u);
}

TEST_F(VercelClientTest, APauseAnnouncedByTheTeamsListStopsThePersonalList) {
    m_session->enqueueFor(kTeamsUrl, {429, {{"Retry-After", "120"}}, ""});
    try {
        m_client.availableProjects(kToken, m_cancellation);
        ADD_FAILURE() << "no error";
    } catch (const ProviderCooldown& cooldown) {
        EXPECT_EQ(cooldown.retryAt(), m_clock.now() + Seconds(120));
    }
    EXPECT_EQ(m_session->requestCount(), 1u);
    const auto retry = m_client.retryDate(std::string(kToken));
    ASSERT_TRUE(retry);
    EXPECT_EQ(*retry, m_clock.now() + Seconds(120));
    EXPECT_EQ(m_client.retryDate(std::nullopt), std::nullopt);
    EXPECT_EQ(m_client.retryDate(std::string()), std::nullopt);
    EXPECT_EQ(m_client.retryDate(std::string("another")), std::nullopt);
}

TEST_F(VercelClientTest, ProjectPickerStopsBetweenTeamsWhenCancelled) {
    m_session->enqueueFor(kTeamsUrl, ok(teamsBody(3)));
    m_session->enqueueFor(kPersonalUrl, ok(projectsBody({"p1"})));
    m_session->enqueueFor(teamProjectsUrl("team_1"), ok(projectsBody({"t1"})));
    m_session->setOnSend([](const HttpRequest& request, const CancellationToken& token) {
        if (request.url == teamProjectsUrl("team_1"))
            token.cancel();
    });
    EXPECT_THROW(m_client.availableProjects(kToken, m_cancellation), CancelledError);
    EXPECT_EQ(m_session->requestCount(), 3u);
}

TEST_F(VercelClientTest, TeamIdentifiersFromTheProviderArePercentEncoded) {
    m_session->enqueueFor(kTeamsUrl, ok(R"({"teams":[{"id":"team a/b&c=d#e","slug":"odd"}]})"));
    m_session->enqueueFor(kPersonalUrl, ok(projectsBody({})));
    m_session->enqueueFor(teamProjectsUrl("team%20a%2Fb%26c%3Dd%23e"), ok(projectsBody({"x"})));
    const auto choices = m_client.availableProjects(kToken, m_cancellation);
    EXPECT_EQ(choiceLabels(choices), std::vector<std::string>{"x@team a/b&c=d#e"});
    EXPECT_EQ(choices[0].configuration(), std::nullopt); // such a team cannot be watched
}

TEST_F(VercelClientTest, ProjectInfoReadsOneProject) {
    m_session->enqueue(ok(R"({"id":"prj_1","name":"Site","framework":"nextjs","accountId":"a"})"));
    EXPECT_EQ(m_client.projectInfo(VercelConfiguration("site", "team_1"), kToken, m_cancellation),
              (VercelProjectInfo{"prj_1", "Site", "nextjs"}));
    EXPECT_EQ(m_session->lastRequest().url, "https://api.vercel.com/v9/projects/site?teamId=team_1");

    m_session->enqueue(ok(R"({"id":"prj_1","name":"Site"})"));
    EXPECT_EQ(m_client.projectInfo(VercelConfiguration("prj_1", ""), kToken, m_cancellation).framework,
              std::nullopt);
    EXPECT_EQ(m_session->lastRequest().url, "https://api.vercel.com/v9/projects/prj_1");

    m_session->enqueue(404, {}, "");
    EXPECT_EQ(expectVercelError(
                  [&] { m_client.projectInfo(VercelConfiguration("gone", ""), kToken, m_cancellation); }),
              VercelError(VercelError::Kind::notFound));
}

TEST_F(VercelClientTest, UndecodableProjectInfoIsAnUnexpectedResponseAndIsForgotten) {
    const char* bodies[] = {R"({"deployments":[]})", R"({"id":"p","name":null})", "[1,2", "null"};
    const VercelConfiguration configuration("site", "");
    for (const char* body : bodies) {
        m_session->enqueue(ok(body, {{"ETag", "\"p\""}}));
        EXPECT_EQ(expectVercelError([&] { m_client.projectInfo(configuration, kToken, m_cancellation); }),
                  VercelError(VercelError::Kind::invalidResponse))
            << body;
        m_session->enqueue(ok(R"({"id":"p","name":"n"})"));
        m_client.projectInfo(configuration, kToken, m_cancellation);
        EXPECT_FALSE(m_session->lastRequest().headers.contains("If-None-Match")) << body;
    }
}

// Vercel's published example answers decode through the client.
TEST_F(VercelClientTest, DecodesVercelsExampleAnswers) {
    const auto folder = test::providerExamples("vercel");
    m_session->enqueue(ok(test::readFile(folder / "deployments-list.json")));
    const VercelSnapshot snapshot = m_client.fetch(VercelConfiguration("docs", ""), kToken, m_cancellation);
    ASSERT_EQ(snapshot.deployments.size(), 1u);
    const Deployment& deployment = snapshot.deployments[0];
    EXPECT_EQ(deployment.uid, "dpl_2euZBFqxYdDMDG1jTrHFnNZ2eUVa");
    EXPECT_EQ(deployment.status(), "READY");
    EXPECT_EQ(deployment.environment(), "Production");
    EXPECT_EQ(deployment.buildDuration(), 0.0);
    EXPECT_EQ(deployment.deploymentURL(), "https://docs-9jaeg38me.vercel.app");
    EXPECT_EQ(deployment.dashboardURL(), "https://vercel.com/acme/nextjs/J1hXN00qjUeoYfpEEf7dnDtpSiVq");

    m_session->enqueueFor(kTeamsUrl, ok(test::readFile(folder / "teams-list.json")));
    m_session->enqueueFor(kPersonalUrl, ok(test::readFile(folder / "projects-list.json")));
    m_session->enqueueFor(teamProjectsUrl("team_nllPyCtREAqxxdyFKbbMDlxd"),
                          ok(projectsBody({"team-project"})));
    const auto choices = m_client.availableProjects(kToken, m_cancellation);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].project, (VercelProjectInfo{"", "", std::nullopt}));
    EXPECT_EQ(choices[0].configuration(), std::nullopt); // the example's empty id cannot be watched
    ASSERT_TRUE(choices[1].team);
    EXPECT_EQ(*choices[1].team, (VercelTeam{"team_nllPyCtREAqxxdyFKbbMDlxd", "My Team", "my-team"}));
}

} // namespace
} // namespace quillbrook
