#include "core/integrations/AgentMetricsClient.h"
#include "core/integrations/IntegrationError.h"
#include "core/json/StrictJson.h"
#include "core/transport/ProviderCooldown.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace quillbrook {
namespace {

using Kind = IntegrationError::Kind;

constexpr const char* kAdminKey = "sk-ant-admin01-Zx8c7V6b5N4m3Q2w1E0r";
constexpr const char* kReportBase = "https://api.anthropic.com/v1/organizations/usage_report/claude_code";
constexpr const char* kEmptyDay = R"({"data":[],"has_more":false,"next_page":null})";

std::string claudeFixture(const std::string& name) {
    return test::readFile(test::projectFixture("claudecode/" + name));
}

std::optional<Kind> agentMetricsErrorKind(const std::function<void()>& action) {
    try {
        action();
    } catch (const IntegrationError& error) {
        return error.kind();
    }
    return std::nullopt;
}

std::string reportUrl(const std::string& day, const std::string& page = {}) {
    return std::string(kReportBase) + "?starting_at=" + day + "&limit=100" +
           (page.empty() ? "" : "&page=" + page);
}

// One page holding the given rows.
std::string reportPage(const std::string& rows, bool hasMore = false, const std::string& nextPage = {}) {
    return R"({"data":[)" + rows + R"(],"has_more":)" + (hasMore ? "true" : "false") +
           (nextPage.empty() ? std::string() : R"(,"next_page":")" + nextPage + "\"") + "}";
}

class AgentMetricsClientTest : public ::testing::Test {
protected:
    std::shared_ptr<test::FakeHttpSession> session = std::make_shared<test::FakeHttpSession>();
    AgentMetricsClient client{session};
    // Half past midnight UTC: the day of `end` is 2026-12-14, never read.
    const Date end = *parseIso8601("2026-12-14T00:30:00Z");

    void enqueueEmptyDays(int count) {
        for (int i = 0; i < count; ++i)
            session->enqueue(200, {}, kEmptyDay);
    }

    // Loads a week whose newest day holds these pages and whose other days are empty.
    AgentMetricsSnapshot loadWithNewestDay(std::initializer_list<std::string> pages) {
        for (const std::string& page : pages)
            session->enqueue(200, {}, page);
        enqueueEmptyDays(AgentMetricsClient::reportDays - 1);
        return client.loadClaudeCode(kAdminKey, end);
    }
};

TEST(AgentMetricsKeyTest, NeedsAnAdminKey) {
    struct Case {
        std::string key;
        bool valid;
    };
    const Case cases[] = {
        {"sk-ant-admin" + std::string(9, 'x'), true},
        {"sk-ant-admin" + std::string(8, 'x'), false},
        {kAdminKey, true},
        {"sk-ant-api03-Zx8c7V6b5N4m3Q2w1E0r", false},
        {"SK-ANT-ADMIN01-Zx8c7V6b5N4m3Q2w1E0r", false},
        {std::string(kAdminKey) + "\n", false},
        {"sk-ant-admin01-Zx8c7\nV6b5N4m3Q2w1E0r", false},
        {" sk-ant-admin01-Zx8c7V6b5N4m3Q2w1E0r", false},
        {"sk-ant-admin01-Zx8c7\x1BV6b5N4m3Q2w1E0r", false},
        {"sk-ant-admin01-Zx8c7\xE3\x80\x80V6b5N4m3Q2w1E0r", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<Kind> error =
            agentMetricsErrorKind([&] { AgentMetricsClient::validateAdminKey(c.key); });
        EXPECT_EQ(error, c.valid ? std::nullopt : std::optional<Kind>(Kind::adminKeyRequired));
    }
}

TEST_F(AgentMetricsClientTest, BadKeySendsNothing) {
    EXPECT_EQ(agentMetricsErrorKind([&] { client.loadClaudeCode("sk-ant-admin01-short", end); }),
              Kind::adminKeyRequired);
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(AgentMetricsClientTest, ReadsTheSevenDaysBeforeEndNewestFirst) {
    enqueueEmptyDays(AgentMetricsClient::reportDays);
    const AgentMetricsSnapshot snapshot = client.loadClaudeCode(kAdminKey, end);
    EXPECT_TRUE(snapshot.days.empty());

    const char* days[] = {"2026-12-13", "2026-12-12", "2026-12-11", "2026-12-10",
                          "2026-12-09", "2026-12-08", "2026-12-07"};
    const auto requests = session->requests();
    ASSERT_EQ(requests.size(), std::size(days));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(days[i]);
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].url, reportUrl(days[i]));
        EXPECT_EQ(requests[i].headers.value("x-api-key"), kAdminKey);
        EXPECT_EQ(requests[i].headers.value("anthropic-version"), "2023-06-01");
        EXPECT_EQ(requests[i].headers.value("User-Agent"), "Quillbrook/1.0");
        EXPECT_FALSE(requests[i].headers.contains("Authorization"));
    }
}

TEST_F(AgentMetricsClientTest, SumsPagesPerAgentInScalarOrder) {
    const AgentMetricsSnapshot snapshot =
        loadWithNewestDay({claudeFixture("report-page-1.json"), claudeFixture("report-page-2.json")});

    const auto requests = session->requests();
    ASSERT_EQ(requests.size(), 8u);
    EXPECT_EQ(requests[0].url, reportUrl("2026-12-13"));
    EXPECT_EQ(requests[1].url, reportUrl("2026-12-13", "page_MjAyNi0xMi0xM3wy"));
    EXPECT_EQ(requests[2].url, reportUrl("2026-12-12"));

    ASSERT_EQ(snapshot.days.size(), 3u);
    // Capital letters sort before small ones.
    EXPECT_EQ(snapshot.days[0], (AgentMetricDay{"2026-12-13", "Ben@acme.dev", 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(snapshot.days[1],
              (AgentMetricDay{"2026-12-13", "ci-review-bot", 12, 90000, 12000, 40, 12, 0.455}));
    EXPECT_EQ(snapshot.days[2],
              (AgentMetricDay{"2026-12-13", "mara@acme.dev", 5, 209000, 45100, 520, 130, 4.25}));
    EXPECT_EQ(snapshot.days[2].id(), "2026-12-13-mara@acme.dev");
    EXPECT_EQ(snapshot.totalSessions(), 17);
    EXPECT_EQ(snapshot.totalTokens(), 356100);
    EXPECT_DOUBLE_EQ(snapshot.totalCost(), 0.455 + 4.25);
}

TEST_F(AgentMetricsClientTest, NamesAndMergesAgents) {
    const std::string rows =
        // No e-mail and no key name: "Claude Code"; present but empty still counts.
        R"({"actor":{"type":"api_actor"},"core_metrics":{"num_sessions":1}},)"
        R"({"actor":{"email_address":null,"api_key_name":"deploy-key"},"core_metrics":{"num_sessions":2}},)"
        R"({"actor":{"email_address":"","api_key_name":"ignored"},"core_metrics":{"num_sessions":3}},)"
        R"({"actor":{},"core_metrics":{"num_sessions":4,"lines_of_code":null}},)"
        // The same address composed and decomposed is one agent.
        R"({"actor":{"email_address":"jos\u00e9@acme.dev"},"core_metrics":{"num_sessions":5}},)"
        R"({"actor":{"email_address":"jose\u0301@acme.dev"},"core_metrics":{"num_sessions":6}},)"
        // Two models of 150 and 250 cents: 4.0; a missing cost or amount adds nothing.
        R"({"actor":{"email_address":"amy@acme.dev"},"model_breakdown":[)"
        R"({"tokens":{"input":10,"output":5},"estimated_cost":{"amount":150}},)"
        R"({"tokens":{"input":1},"estimated_cost":{"amount":250}},)"
        R"({"estimated_cost":null},{"tokens":null,"estimated_cost":{"currency":"USD"}}]})";
    const AgentMetricsSnapshot snapshot = loadWithNewestDay({reportPage(rows)});

    ASSERT_EQ(snapshot.days.size(), 5u);
    EXPECT_EQ(snapshot.days[0].agent, "");
    EXPECT_EQ(snapshot.days[0].sessions, 3);
    EXPECT_EQ(snapshot.days[1].agent, "Claude Code");
    EXPECT_EQ(snapshot.days[1].sessions, 5);
    EXPECT_EQ(snapshot.days[2], (AgentMetricDay{"2026-12-13", "amy@acme.dev", 0, 11, 5, 0, 0, 4.0}));
    EXPECT_EQ(snapshot.days[3].agent, "deploy-key");
    EXPECT_EQ(snapshot.days[3].sessions, 2);
    EXPECT_EQ(snapshot.days[4].sessions, 11);
    EXPECT_EQ(snapshot.days[4].agent, "jose\xCC\x81@acme.dev");
}

TEST_F(AgentMetricsClientTest, SameAgentOnTwoDaysGivesTwoRecords) {
    const std::string row = R"({"actor":{"email_address":"amy@acme.dev"},"core_metrics":{"num_sessions":1}})";
    session->enqueue(200, {}, reportPage(row));
    session->enqueue(200, {}, reportPage(row));
    enqueueEmptyDays(5);
    const AgentMetricsSnapshot snapshot = client.loadClaudeCode(kAdminKey, end);
    ASSERT_EQ(snapshot.days.size(), 2u);
    EXPECT_EQ(snapshot.days[0].id(), "2026-12-13-amy@acme.dev");
    EXPECT_EQ(snapshot.days[1].id(), "2026-12-12-amy@acme.dev");
}

TEST_F(AgentMetricsClientTest, PagingStopsAtItsLimits) {
    struct Case {
        const char* name;
        std::vector<std::string> pages;
        std::optional<Kind> expected;
        std::size_t requestsOfTheDay;
    };
    std::vector<std::string> tenPages;
    for (int i = 1; i <= 10; ++i)
        tenPages.push_back(reportPage("", i < 10, "p" + std::to_string(i)));
    std::vector<std::string> elevenPages;
    for (int i = 1; i <= 10; ++i)
        elevenPages.push_back(reportPage("", true, "p" + std::to_string(i)));
    const Case cases[] = {
        {"more without token", {R"({"data":[],"has_more":true,"next_page":null})"}, Kind::incomplete, 1},
        {"more with empty token", {R"({"data":[],"has_more":true,"next_page":""})"}, Kind::incomplete, 1},
        {"more without next_page", {R"({"data":[],"has_more":true})"}, Kind::incomplete, 1},
        {"repeated token",
         {reportPage("", true, "a"), reportPage("", true, "b"), reportPage("", true, "a")},
         Kind::incomplete,
         3},
        {"ten pages", tenPages, std::nullopt, 10},
        {"eleventh page needed", elevenPages, Kind::incomplete, 10},
        {"has_more missing", {R"({"data":[],"next_page":"ignored"})"}, std::nullopt, 1},
        {"has_more null", {R"({"data":[],"has_more":null,"next_page":"ignored"})"}, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<test::FakeHttpSession>();
        AgentMetricsClient freshClient(fresh);
        for (const std::string& page : c.pages)
            fresh->enqueue(200, {}, page);
        if (!c.expected) {
            for (int i = 1; i < AgentMetricsClient::reportDays; ++i)
                fresh->enqueue(200, {}, kEmptyDay);
        }
        EXPECT_EQ(agentMetricsErrorKind([&] { freshClient.loadClaudeCode(kAdminKey, end); }), c.expected);
        const auto requests = fresh->requests();
        const std::size_t total = c.expected ? c.requestsOfTheDay : c.requestsOfTheDay + 6;
        ASSERT_EQ(requests.size(), total);
        if (c.requestsOfTheDay > 1) {
            EXPECT_EQ(requests[1].url,
                      reportUrl("2026-12-13", c.name == std::string("repeated token") ? "a" : "p1"));
        }
    }
}

TEST_F(AgentMetricsClientTest, PageTokensAreEncodedAsOneQueryValue) {
    loadWithNewestDay({reportPage("", true, "a&limit=1000#x y"), kEmptyDay});
    EXPECT_EQ(session->requests()[1].url, reportUrl("2026-12-13", "a%26limit%3D1000%23x%20y"));
}

TEST_F(AgentMetricsClientTest, UndecodablePagesFailTheLoad) {
    const char* bodies[] = {
        R"({"data":[{"core_metrics":{"num_sessions":1}}]})",
        R"({"data":[{"actor":null}]})",
        R"({"data":[{"actor":"amy"}]})",
        R"({"has_more":false})",
        R"({"data":null})",
        R"({"data":[{"actor":{},"core_metrics":{"num_sessions":"4"}}]})",
        R"({"data":[{"actor":{},"core_metrics":{"lines_of_code":{"added":1.5}}}]})",
        R"({"data":[{"actor":{},"core_metrics":[]}]})",
        R"({"data":[{"actor":{},"model_breakdown":{}}]})",
        R"({"data":[{"actor":{},"model_breakdown":[{"estimated_cost":{"amount":"1.00"}}]}]})",
        R"({"data":[{"actor":{"email_address":7}}]})",
        R"({"data":[],"has_more":"true"})",
        R"({"data":[],"has_more":true,"next_page":5})",
        R"([])",
        "",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        session->enqueue(200, {{"ETag", "\"bad\""}}, body);
        EXPECT_EQ(agentMetricsErrorKind([&] { client.loadClaudeCode(kAdminKey, end); }), Kind::response);
    }
    // The bad answer is not revalidated on the next read.
    enqueueEmptyDays(AgentMetricsClient::reportDays);
    client.loadClaudeCode(kAdminKey, end);
    const auto requests = session->requests();
    EXPECT_FALSE(requests[std::size(bodies)].headers.contains("If-None-Match"));
}

TEST_F(AgentMetricsClientTest, StatusOfAnyDayEndsTheLoad) {
    struct Case {
        int status;
        IntegrationError expected;
    };
    const Case cases[] = {
        {401, IntegrationError(Kind::unauthorized)}, {403, IntegrationError(Kind::unauthorized)},
        {429, IntegrationError(Kind::rateLimited)},  {404, IntegrationError::status(404)},
        {500, IntegrationError::status(500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto fresh = std::make_shared<test::FakeHttpSession>();
        AgentMetricsClient freshClient(fresh);
        fresh->enqueue(200, {}, kEmptyDay);
        fresh->enqueue(200, {}, kEmptyDay);
        fresh->enqueue(c.status, {}, R"({"type":"error","error":{"type":"x","message":"y"}})");
        try {
            freshClient.loadClaudeCode(kAdminKey, end);
            ADD_FAILURE() << "load succeeded";
        } catch (const IntegrationError& error) {
            EXPECT_EQ(error, c.expected);
        }
        EXPECT_EQ(fresh->requestCount(), 3u);
    }
}

TEST_F(AgentMetricsClientTest, PauseIsKeyedByTheApiKey) {
    session->enqueue(429, {{"Retry-After", "90"}}, "{}");
    EXPECT_EQ(agentMetricsErrorKind([&] { client.loadClaudeCode(kAdminKey, end); }), Kind::rateLimited);
    EXPECT_THROW(client.loadClaudeCode(kAdminKey, end), ProviderCooldown);
    EXPECT_EQ(session->requestCount(), 1u);
}

TEST_F(AgentMetricsClientTest, CancellationIsSeenBeforeTheNextDay) {
    CancellationToken cancelled;
    cancelled.cancel();
    EXPECT_THROW(client.loadClaudeCode(kAdminKey, end, cancelled), CancelledError);
    EXPECT_EQ(session->requestCount(), 0u);

    CancellationToken cancellation;
    session->setOnSend([&](const HttpRequest&, const CancellationToken&) {
        if (session->requestCount() == 2)
            cancellation.cancel();
    });
    enqueueEmptyDays(AgentMetricsClient::reportDays);
    EXPECT_THROW(client.loadClaudeCode(kAdminKey, end, cancellation), CancelledError);
    EXPECT_EQ(session->requestCount(), 2u);
}

TEST_F(AgentMetricsClientTest, SumsBeyondTheRangeFailInsteadOfWrapping) {
    const std::string max = std::to_string(std::numeric_limits<std::int64_t>::max());
    const std::string min = std::to_string(std::numeric_limits<std::int64_t>::min());
    struct Case {
        const char* name;
        std::string rows;
    };
    const Case cases[] = {
        {"sessions of one agent", R"({"actor":{},"core_metrics":{"num_sessions":)" + max +
                                      R"(}},{"actor":{},"core_metrics":{"num_sessions":1}})"},
        {"lines removed", R"({"actor":{},"core_metrics":{"lines_of_code":{"removed":)" + min +
                              R"(}}},{"actor":{},"core_metrics":{"lines_of_code":{"removed":-1}}})"},
        {"tokens of one row's models",
         R"({"actor":{},"model_breakdown":[{"tokens":{"output":)" + max + R"(}},{"tokens":{"output":2}}]})"},
        {"tokens of input and output together",
         R"({"actor":{},"model_breakdown":[{"tokens":{"input":)" + max + R"(,"output":)" + max + R"(}}]})"},
        {"sessions over agents",
         R"({"actor":{"email_address":"a"},"core_metrics":{"num_sessions":)" + max +
             R"(}},{"actor":{"email_address":"b"},"core_metrics":{"num_sessions":1}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<test::FakeHttpSession>();
        AgentMetricsClient freshClient(fresh);
        fresh->enqueue(200, {}, reportPage(c.rows));
        for (int i = 1; i < AgentMetricsClient::reportDays; ++i)
            fresh->enqueue(200, {}, kEmptyDay);
        EXPECT_EQ(agentMetricsErrorKind([&] { freshClient.loadClaudeCode(kAdminKey, end); }), Kind::overflow);
    }

    // Numbers at the limits that do not overflow are kept exactly.
    const AgentMetricsSnapshot snapshot = loadWithNewestDay({reportPage(
        R"({"actor":{},"core_metrics":{"num_sessions":)" + max + R"(,"lines_of_code":{"added":-5}}})")});
    ASSERT_EQ(snapshot.days.size(), 1u);
    EXPECT_EQ(snapshot.totalSessions(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(snapshot.days[0].linesAdded, -5);
}

TEST_F(AgentMetricsClientTest, NonFiniteCostAddsNothing) {
    const AgentMetricsSnapshot snapshot = loadWithNewestDay({reportPage(
        R"({"actor":{},"model_breakdown":[{"estimated_cost":{"amount":1e308}},{"estimated_cost":{"amount":1e308}}]},)"
        R"({"actor":{},"model_breakdown":[{"estimated_cost":{"amount":50}}]})")});
    ASSERT_EQ(snapshot.days.size(), 1u);
    EXPECT_DOUBLE_EQ(snapshot.days[0].estimatedCost, 0.5);
}

TEST(AgentMetricsSnapshotTest, TotalsClampInsteadOfWrapping) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    AgentMetricsSnapshot empty;
    EXPECT_EQ(empty.totalSessions(), 0);
    EXPECT_EQ(empty.totalTokens(), 0);
    EXPECT_EQ(empty.totalCost(), 0);
    EXPECT_TRUE(empty.totalsInRange());

    AgentMetricsSnapshot one;
    one.days.push_back({"2026-12-13", "a", 1, 10, 5, 0, 0, 1.5});
    EXPECT_EQ(one.totalTokens(), 15);

    AgentMetricsSnapshot huge;
    huge.days.push_back({"2026-12-13", "a", kMax, kMax, kMax, 0, 0, 0});
    huge.days.push_back({"2026-12-12", "a", kMax, 0, 0, 0, 0, 0});
    EXPECT_EQ(huge.totalSessions(), kMax);
    EXPECT_EQ(huge.totalTokens(), kMax);
    EXPECT_FALSE(huge.totalsInRange());

    AgentMetricsSnapshot balanced;
    balanced.days.push_back({"2026-12-13", "a", kMax, kMax, 1, 0, 0, 0});
    balanced.days.push_back({"2026-12-12", "b", -1, -1, -1, 0, 0, 0});
    EXPECT_EQ(balanced.totalSessions(), kMax - 1);
    EXPECT_EQ(balanced.totalTokens(), kMax - 1);
    EXPECT_TRUE(balanced.totalsInRange());
}

TEST(AgentMetricDayTest, WritesAndReadsEveryKey) {
    const AgentMetricDay day{"2026-12-13", "amy@acme.dev", 3, 100, 20, 7, 2, 1.25};
    EXPECT_EQ(AgentMetricDay::fromJson(day.toJson()), day);
    EXPECT_THROW(AgentMetricDay::fromJson(nlohmann::json::object({{"date", "2026-12-13"}})), DecodingError);
}

} // namespace
} // namespace quillbrook
