#include "core/integrations/LinearClient.h"
#include "core/integrations/IntegrationError.h"
#include "core/json/StrictJson.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/TransportError.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quillbrook::linear_client_test {

using Kind = IntegrationError::Kind;
using test::FakeHttpSession;

const std::string kKey = "lin_api_Xq8f2LrT0kPz";
const std::string kProject = "9cfb482a-81e3-4154-b5b9-2c805e70a726";

nlohmann::json issueNode(const std::string& id) {
    return {{"id", id},
            {"identifier", "ENG-" + id},
            {"title", "Issue " + id},
            {"url", "https://linear.app/acme/issue/ENG-" + id},
            {"priority", 2},
            {"state", {{"name", "Todo"}, {"type", "unstarted"}}}};
}

std::string issuesPage(const std::vector<nlohmann::json>& nodes, bool hasNextPage,
                       const nlohmann::json& endCursor = nullptr) {
    return nlohmann::json{
        {"data",
         {{"viewer",
           {{"assignedIssues",
             {{"nodes", nodes}, {"pageInfo", {{"hasNextPage", hasNextPage}, {"endCursor", endCursor}}}}}}}}}}
        .dump();
}

class LinearClientTest : public testing::Test {
protected:
    std::shared_ptr<FakeHttpSession> session = std::make_shared<FakeHttpSession>();
    Date now = dateFromUnixSeconds(1718841600);
    LinearClient client{session, [this] { return now; }};
    CancellationToken token;

    std::optional<Kind> failure(const std::optional<std::string>& project = std::nullopt) {
        try {
            client.fetch(kKey, project, token);
        } catch (const IntegrationError& error) {
            return error.kind();
        }
        return std::nullopt;
    }
};

TEST_F(LinearClientTest, SendsTheExactRequestForEachPage) {
    session->enqueue(200, {}, issuesPage({issueNode("1")}, true, "cursor-1"));
    session->enqueue(200, {}, issuesPage({issueNode("2")}, false));

    const LinearSnapshot snapshot = client.fetch(kKey, kProject, token);
    EXPECT_EQ(snapshot.issues.size(), 2u);
    EXPECT_EQ(snapshot.fetchedAt, now);

    EXPECT_EQ(LinearClient::kQuery.size(), 247u);
    const std::string query =
        R"("query QuillbrookIssues($after: String, $filter: IssueFilter) {\n  viewer { assignedIssues(first: 50, after: $after, filter: $filter) {\n    nodes { id identifier title url priority state { name type } }\n    pageInfo { hasNextPage endCursor }\n  } }\n}")";
    const std::string filter =
        R"({"state":{"type":{"nin":["completed","canceled"]}},"project":{"id":{"eq":")" + kProject +
        R"("}}})";
    const std::vector<std::string> bodies = {
        R"({"query":)" + query + R"(,"variables":{"filter":)" + filter + "}}",
        R"({"query":)" + query + R"(,"variables":{"filter":)" + filter + R"(,"after":"cursor-1"}})",
    };
    const std::vector<HttpRequest> requests = session->requests();
    ASSERT_EQ(requests.size(), 2u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].url, "https://api.linear.app/graphql");
        EXPECT_EQ(requests[i].headers,
                  (HttpHeaders{{"Authorization", kKey}, {"Content-Type", "application/json"}}));
        EXPECT_EQ(requests[i].body, bodies[i]);
    }
}

TEST_F(LinearClientTest, ProjectIdentifierMustBeAUuid) {
    for (const std::string& project : std::vector<std::string>{
             "ENG", "9cfb482a81e34154b5b92c805e70a726", "9cfb482a-81e3-4154-b5b9-2c805e70a72",
             "9cfb482a-81e3-4154-b5b9-2c805e70a72g", " " + kProject, kProject + "\"}"}) {
        SCOPED_TRACE(project);
        EXPECT_EQ(failure(project), Kind::response);
    }
    EXPECT_EQ(session->requestCount(), 0u);

    // Either case is a UUID; an empty or absent project means no project filter.
    const std::string upper = "9CFB482A-81E3-4154-B5B9-2C805E70A726";
    for (const std::optional<std::string>& project :
         {std::optional<std::string>(upper), std::optional<std::string>(""), std::optional<std::string>()}) {
        session->enqueue(200, {}, issuesPage({}, false));
        EXPECT_EQ(failure(project), std::nullopt);
        const std::string body = session->lastRequest().body;
        EXPECT_EQ(body.find("\"project\"") != std::string::npos, project && !project->empty());
    }
}

TEST_F(LinearClientTest, KeyFormIsCheckedBeforeAnyRequest) {
    for (const std::string& key :
         std::vector<std::string>{std::string(), kKey + "\n", "lin_api_ab cd", "\t" + kKey, kKey + "\xC2\xA0",
                                  kKey + "\x01", std::string("lin\0api", 7), kKey + "\r\nX-Injected: 1"}) {
        SCOPED_TRACE(testing::PrintToString(key));
        try {
            client.fetch(key, std::nullopt, token);
            ADD_FAILURE() << "accepted";
        } catch (const IntegrationError& error) {
            EXPECT_EQ(error.kind(), Kind::invalidKey);
        }
    }
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(LinearClientTest, DecodesIssuesFromFixturePages) {
    session->enqueue(200, {}, test::readFile(test::projectFixture("linear/assigned_issues_page1.json")));
    session->enqueue(200, {}, test::readFile(test::projectFixture("linear/assigned_issues_page2.json")));
    const LinearSnapshot snapshot = client.fetch(kKey, std::nullopt, token);
    ASSERT_EQ(snapshot.issues.size(), 3u);
    const LinearIssue& first = snapshot.issues[0];
    EXPECT_EQ(first.id, "9cfb482a-81e3-4154-b5b9-2c805e70a726");
    EXPECT_EQ(first.identifier, "ENG-123");
    EXPECT_EQ(first.title, "Checkout fails when the coupon field is empty");
    EXPECT_EQ(first.priority, 1);
    EXPECT_EQ(first.state, (LinearIssue::State{"In Progress", "started"}));
    EXPECT_EQ(first.safeURL(), first.url);
    EXPECT_EQ(snapshot.issues[1].title, "Add <b>bold</b> & \"quoted\" titles to the digest");
    EXPECT_EQ(snapshot.issues[2].priority, 3);
    EXPECT_NE(session->requests()[1].body.find(R"("after":"0a1e7d51-61a4-4c65-8f8f-3f7b9d1c2e10")"),
              std::string::npos);
}

TEST_F(LinearClientTest, UndecodableIssuesPassTheDecoderError) {
    const auto without = [](const char* key) {
        nlohmann::json node = issueNode("1");
        node.erase(key);
        return node;
    };
    const auto with = [](const char* key, nlohmann::json value) {
        nlohmann::json node = issueNode("1");
        node[key] = std::move(value);
        return node;
    };
    const std::vector<std::string> bodies = {
        "<html>busy</html>",
        issuesPage({without("priority")}, false),
        issuesPage({with("priority", nullptr)}, false),
        issuesPage({with("priority", "high")}, false),
        issuesPage({with("priority", 1.5)}, false),
        issuesPage({with("url", "not a link")}, false),
        issuesPage({with("state", {{"name", "Todo"}})}, false),
        issuesPage({without("title")}, false),
        R"({"data":{"viewer":{"assignedIssues":{"nodes":[]}}}})",
        R"({"data":{"viewer":{"assignedIssues":{"nodes":[],"pageInfo":{"hasNextPage":"no"}}}}})",
        R"({"data":{"viewer":null}})",
        R"({"errors":"bad"})",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        session->enqueue(200, {}, body);
        EXPECT_THROW(client.fetch(kKey, std::nullopt, token), DecodingError);
    }
    // Keys the client does not know are ignored.
    nlohmann::json extra = issueNode("1");
    extra["labels"] = {{"nodes", nlohmann::json::array()}};
    session->enqueue(200, {}, issuesPage({extra}, false));
    EXPECT_EQ(failure(), std::nullopt);
}

TEST_F(LinearClientTest, GraphQLErrorsFailTheRead) {
    const std::string data =
        R"("data":{"viewer":{"assignedIssues":{"nodes":[],"pageInfo":{"hasNextPage":false}}}})";
    struct Case {
        const char* name;
        std::string body;
        std::optional<Kind> expected;
    };
    const Case cases[] = {
        {"error without extensions", R"({"errors":[{"message":"boom"}],)" + data + "}", Kind::response},
        {"error with another code", R"({"errors":[{"extensions":{"code":"FORBIDDEN"}}],)" + data + "}",
         Kind::response},
        {"code in another case", R"({"errors":[{"extensions":{"code":"ratelimited"}}]})", Kind::response},
        {"empty error list", R"({"errors":[],)" + data + "}", std::nullopt},
        {"no data", R"({})", Kind::response},
        {"null data", R"({"data":null})", Kind::response},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->enqueue(200, {}, c.body);
        EXPECT_EQ(failure(), c.expected);
    }
    EXPECT_FALSE(client.retryDate(kKey));
}

TEST_F(LinearClientTest, GraphQLRateLimitPausesThatKeyForSixtySeconds) {
    session->enqueue(200, {}, test::readFile(test::projectFixture("linear/ratelimited.json")));
    EXPECT_EQ(failure(), Kind::rateLimited);
    EXPECT_EQ(client.retryDate(kKey), now + Seconds(60));

    now += Seconds(59);
    try {
        client.fetch(kKey, std::nullopt, token);
        ADD_FAILURE() << "not paused";
    } catch (const ProviderCooldown& cooldown) {
        EXPECT_EQ(cooldown.retryAt(), now + Seconds(1));
    }
    EXPECT_EQ(session->requestCount(), 1u);

    // Another key is not paused.
    session->enqueue(200, {}, issuesPage({}, false));
    EXPECT_NO_THROW(client.fetch("lin_api_other", std::nullopt, token));

    now += Seconds(1);
    EXPECT_FALSE(client.retryDate(kKey));
    session->enqueue(200, {}, issuesPage({}, false));
    EXPECT_EQ(failure(), std::nullopt);
}

TEST_F(LinearClientTest, StatusesMapToErrorsAndPauseHeadersAreRecorded) {
    struct Case {
        int status;
        HttpHeaders headers;
        IntegrationError expected;
        std::optional<double> pause;
    };
    const Case cases[] = {
        {401, {}, IntegrationError(Kind::unauthorized), std::nullopt},
        {403, {}, IntegrationError(Kind::unauthorized), std::nullopt},
        {500, {}, IntegrationError::status(500), std::nullopt},
        {201, {}, IntegrationError::status(201), std::nullopt},
        {301, {{"Location", "https://evil.example/graphql"}}, IntegrationError::status(301), std::nullopt},
        {503, {{"Retry-After", "30"}}, IntegrationError::status(503), 30},
        {429, {{"Retry-After", "10"}}, IntegrationError(Kind::rateLimited), 60},
        // The reset time is set an hour ahead below.
        {400, {{"X-RateLimit-Remaining", "0"}}, IntegrationError::status(400), 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        now += Seconds(7200); // past any earlier pause
        HttpHeaders headers = c.headers;
        if (headers.contains("X-RateLimit-Remaining"))
            headers.set("X-RateLimit-Reset", std::to_string(static_cast<long long>(unixSeconds(now)) + 3600));
        session->enqueue(c.status, headers, "{}");
        try {
            client.fetch(kKey, std::nullopt, token);
            ADD_FAILURE() << "no error";
        } catch (const IntegrationError& error) {
            EXPECT_EQ(error, c.expected);
        }
        if (c.pause)
            EXPECT_EQ(client.retryDate(kKey), now + Seconds(*c.pause));
        else
            EXPECT_FALSE(client.retryDate(kKey));
    }
}

TEST_F(LinearClientTest, PauseFromASuccessfulPageStopsTheNextPage) {
    session->enqueue(200, {{"Retry-After", "30"}}, issuesPage({issueNode("1")}, true, "c1"));
    EXPECT_THROW(client.fetch(kKey, std::nullopt, token), ProviderCooldown);
    EXPECT_EQ(session->requestCount(), 1u);
}

TEST_F(LinearClientTest, PagingNeedsNewCursorsAndStopsAtTwentyPages) {
    struct Case {
        const char* name;
        std::vector<std::string> pages;
        std::optional<Kind> expected;
    };
    std::vector<std::string> twentyMore;
    std::vector<std::string> twentyEnding;
    for (int i = 0; i < 20; ++i) {
        twentyMore.push_back(issuesPage({issueNode(std::to_string(i))}, true, "c" + std::to_string(i)));
        twentyEnding.push_back(issuesPage({issueNode(std::to_string(i))}, i < 19, "c" + std::to_string(i)));
    }
    const Case cases[] = {
        {"more without cursor", {issuesPage({issueNode("1")}, true)}, Kind::incomplete},
        {"more with empty cursor", {issuesPage({issueNode("1")}, true, "")}, Kind::incomplete},
        {"cursor repeated",
         {issuesPage({issueNode("1")}, true, "c"), issuesPage({issueNode("2")}, true, "c")},
         Kind::incomplete},
        {"same issue on two pages",
         {issuesPage({issueNode("1")}, true, "c"), issuesPage({issueNode("1")}, false)},
         Kind::response},
        {"twenty pages and more", twentyMore, Kind::incomplete},
        {"twenty pages", twentyEnding, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pages = std::make_shared<FakeHttpSession>();
        LinearClient reader(pages);
        for (const std::string& body : c.pages)
            pages->enqueue(200, {}, body);
        std::optional<Kind> outcome;
        try {
            reader.fetch(kKey, std::nullopt, token);
        } catch (const IntegrationError& error) {
            outcome = error.kind();
        }
        EXPECT_EQ(outcome, c.expected);
        EXPECT_EQ(pages->requestCount(), c.pages.size());
    }
}

TEST_F(LinearClientTest, CancellationDropsTheAnswer) {
    token.cancel();
    EXPECT_THROW(client.fetch(kKey, std::nullopt, token), CancelledError);
    EXPECT_EQ(session->requestCount(), 0u);

    token = CancellationToken();
    session->enqueue(429, {{"Retry-After", "120"}}, "");
    session->setOnSend([&](const HttpRequest&, const CancellationToken&) { token.cancel(); });
    EXPECT_THROW(client.fetch(kKey, std::nullopt, token), CancelledError);
    EXPECT_FALSE(client.retryDate(kKey)); // nothing of the dropped answer was recorded
}

TEST_F(LinearClientTest, SessionFailuresPassUnchangedAndTheLockIsFreeWhileSending) {
    session->enqueueError(TransportError::Kind::cannotFindHost);
    EXPECT_THROW(client.fetch(kKey, std::nullopt, token), TransportError);

    // A non-HTTP answer is an unexpected response.
    session->enqueue(0, {}, "");
    EXPECT_EQ(failure(), Kind::response);

    // Another call on the same client while a page is on the network does not wait for it.
    bool askedMidFlight = false;
    session->setOnSend([&](const HttpRequest&, const CancellationToken&) {
        EXPECT_FALSE(client.retryDate(kKey));
        askedMidFlight = true;
    });
    session->enqueue(200, {}, issuesPage({}, false));
    EXPECT_EQ(failure(), std::nullopt);
    EXPECT_TRUE(askedMidFlight);
}

TEST(LinearIssueTest, SafeUrlNeedsHttpsOnTheWebHostWithoutUser) {
    const std::pair<const char*, bool> cases[] = {
        {"https://linear.app/acme/issue/ENG-1", true},
        {"https://linear.app:8443/acme/issue/ENG-1", false}, // no port
        {"https://linear.app", true},
        {"http://linear.app/acme/issue/ENG-1", false},
        {"HTTPS://linear.app/acme/issue/ENG-1", false},
        {"https://LINEAR.app/acme/issue/ENG-1", false},
        {"https://acme.linear.app/issue/ENG-1", false},
        {"https://linear.app.evil.example/issue", false},
        {"https://user@linear.app/acme", false},
        {"https://user:pw@linear.app/acme", false},
        {"https://linear.app@evil.example/acme", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, safe] : cases) {
        SCOPED_TRACE(url);
        LinearIssue issue;
        issue.url = url;
        EXPECT_EQ(issue.safeURL().has_value(), safe);
    }
}

} // namespace quillbrook::linear_client_test
