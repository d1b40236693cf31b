#include "core/integrations/DataFastClient.h"
#include "core/integrations/IntegrationError.h"
#include "core/transport/ProviderCooldown.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace quillbrook {
namespace {

using Kind = IntegrationError::Kind;

constexpr const char* kSiteKey = "df_9f3k2m8q1z";
constexpr const char* kAccountToken = "dft_Q7w2e9r4t6y8";
constexpr const char* kOverviewBase = "https://datafa.st/api/v1/analytics/overview";

std::string dataFastFixture(const std::string& name) {
    return test::readFile(test::projectFixture("datafast/" + name));
}

std::optional<Kind> dataFastErrorKind(const std::function<void()>& action) {
    try {
        action();
    } catch (const IntegrationError& error) {
        return error.kind();
    }
    return std::nullopt;
}

Date utcMoment(const char* iso) {
    return *parseIso8601(iso);
}

class DataFastClientTest : public ::testing::Test {
protected:
    std::shared_ptr<test::FakeHttpSession> session = std::make_shared<test::FakeHttpSession>();
    DataFastClient client{session};
    const Date start = utcMoment("2026-11-13T23:30:00Z");
    const Date end = utcMoment("2026-12-13T00:15:00Z");
};

TEST(DataFastKeyTest, ChecksPrefixLengthAndWhitespace) {
    struct Case {
        std::string key;
        bool valid;
    };
    const Case cases[] = {
        {"df_123456", true},
        {"df_12345", false},
        {"dft_12345", true},
        {"dft_1234", false},
        {"xx_123456789", false},
        {"DF_123456789", false},
        {"df-123456789", false},
        {"df_123456789 ", false},
        {" df_123456789", false},
        {"df_1234\n56789", false},
        {"df_1234\t56789", false},
        {"df_1234\x7F"
         "56789",
         false},
        {"df_1234\xE2\x80\xA8"
         "56789",
         false},
        {"df_12345\xFF"
         "6789",
         false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<Kind> error = dataFastErrorKind([&] { DataFastClient::validateKey(c.key); });
        EXPECT_EQ(error, c.valid ? std::nullopt : std::optional<Kind>(Kind::invalidKey));
    }
}

// Date-only bounds are read in the website's own time zone unless one is named: the request
// names UTC, so the window is the UTC days the page shows.
TEST_F(DataFastClientTest, SendsTheWindowAsUtcDays) {
    struct Case {
        const char* key;
        std::optional<std::string> website;
        std::string query;
        // The website the snapshot says it is of: the one the request named.
        std::string readFor;
    };
    const Case cases[] = {
        {kSiteKey, std::nullopt, "startAt=2026-11-13&endAt=2026-12-13&timezone=UTC", ""},
        {kSiteKey, "66f1c2a9b3e4d5f6a7b8c9d0", "startAt=2026-11-13&endAt=2026-12-13&timezone=UTC", ""},
        {kAccountToken, "", "startAt=2026-11-13&endAt=2026-12-13&timezone=UTC", ""},
        {kAccountToken, std::nullopt, "startAt=2026-11-13&endAt=2026-12-13&timezone=UTC", ""},
        {kAccountToken, "66f1c2a9b3e4d5f6a7b8c9d0",
         "startAt=2026-11-13&endAt=2026-12-13&timezone=UTC&websiteId=66f1c2a9b3e4d5f6a7b8c9d0",
         "66f1c2a9b3e4d5f6a7b8c9d0"},
        {kAccountToken, "acme.dev&x=1 #",
         "startAt=2026-11-13&endAt=2026-12-13&timezone=UTC&websiteId=acme.dev%26x%3D1%20%23",
         "acme.dev&x=1 #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        session->enqueue(200, {}, dataFastFixture("overview-list.json"));
        const DataFastSnapshot snapshot = client.fetch(c.key, start, end, c.website);
        const HttpRequest request = session->lastRequest();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.url, std::string(kOverviewBase) + "?" + c.query);
        EXPECT_EQ(request.headers.value("Authorization"), std::string("Bearer ") + c.key);
        EXPECT_EQ(request.headers.value("User-Agent"), "Quillbrook/1.0");
        EXPECT_EQ(snapshot.start, utcMoment("2026-11-13T00:00:00Z"));
        EXPECT_EQ(snapshot.end, utcMoment("2026-12-13T00:00:00Z"));
        EXPECT_EQ(snapshot.websiteID, c.readFor);
    }
}

TEST_F(DataFastClientTest, ReadsTheThreeAnswerShapes) {
    session->enqueue(200, {}, dataFastFixture("overview-list.json"));
    const Date before = currentDate();
    const DataFastSnapshot listed = client.fetch(kSiteKey, start, end);
    EXPECT_EQ(listed.overview, (DataFastOverview{1843, 6120, 2377, 1289.5, 23, 1.25, "USD"}));
    EXPECT_GE(listed.fetchedAt, before);

    session->enqueue(200, {}, dataFastFixture("overview-object.json"));
    EXPECT_EQ(client.fetch(kSiteKey, start, end).overview,
              (DataFastOverview{310, 955, 402, 74.0, 3, 0.97, "EUR"}));

    session->enqueue(200, {}, dataFastFixture("overview-bare.json"));
    EXPECT_EQ(client.fetch(kSiteKey, start, end).overview,
              (DataFastOverview{58, 140, 66, 0, 0, 0, std::nullopt}));

    struct Case {
        const char* body;
        DataFastOverview expected;
    };
    const Case cases[] = {
        {R"({"data":[{"visitors":1},{"visitors":2}]})", {1, 0, 0, 0, 0, 0, std::nullopt}},
        {R"({"data":{"visitors":7,"currency":null}})", {7, 0, 0, 0, 0, 0, std::nullopt}},
        {R"({"visitors":5})", {5, 0, 0, 0, 0, 0, std::nullopt}},
        {R"({})", {}},
        {R"({"revenue":null,"payments":2.0})", {0, 0, 0, 0, 2, 0, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        session->enqueue(200, {}, c.body);
        EXPECT_EQ(client.fetch(kSiteKey, start, end).overview, c.expected);
    }
}

TEST_F(DataFastClientTest, RefusesAnswersWithoutAnOverview) {
    const char* bodies[] = {
        R"({"data":[]})",
        R"({"data":null})",
        R"({"data":"none"})",
        R"({"data":[1]})",
        // An invalid element makes the list unreadable, and an array is no single overview.
        R"({"data":[{"visitors":"many"}],"visitors":3})",
        R"({"visitors":"5"})",
        R"({"data":{"revenue":"12.00"}})",
        R"({"revenue":1e400})",
        R"({"conversion_rate":-1e999})",
        R"([{"visitors":5}])",
        "not json",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        session->enqueue(200, {{"ETag", "\"same\""}}, body);
        EXPECT_EQ(dataFastErrorKind([&] { client.fetch(kSiteKey, start, end); }), Kind::response);
        // The bad answer was dropped, so the next read is not conditional.
        session->enqueue(200, {}, "{}");
        client.fetch(kSiteKey, start, end);
        EXPECT_FALSE(session->lastRequest().headers.contains("If-None-Match"));
    }
}

TEST_F(DataFastClientTest, MapsStatusesPerKeyKind) {
    struct Case {
        const char* key;
        int status;
        IntegrationError expected;
    };
    const Case cases[] = {
        {kSiteKey, 404, IntegrationError(Kind::websiteNotFound)},
        {kAccountToken, 404, IntegrationError(Kind::websiteNotFound)},
        {kAccountToken, 400, IntegrationError(Kind::websiteNotFound)},
        {kSiteKey, 400, IntegrationError::status(400)},
        {kSiteKey, 403, IntegrationError(Kind::unauthorized)},
        {kAccountToken, 401, IntegrationError(Kind::unauthorized)},
        {kSiteKey, 500, IntegrationError::status(500)},
        {kSiteKey, 204, IntegrationError::status(204)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.status));
        session->enqueue(c.status, {}, R"({"status":"error","error":{"code":0,"message":"x"}})");
        try {
            client.fetch(c.key, start, end, std::string("66f1c2a9b3e4d5f6a7b8c9d0"));
            ADD_FAILURE() << "fetch succeeded";
        } catch (const IntegrationError& error) {
            EXPECT_EQ(error, c.expected);
        }
    }
}

TEST_F(DataFastClientTest, RateLimitThenPause) {
    session->enqueue(429, {{"Retry-After", "30"}}, "{}");
    EXPECT_EQ(dataFastErrorKind([&] { client.fetch(kSiteKey, start, end); }), Kind::rateLimited);
    EXPECT_THROW(client.fetch(kSiteKey, start, end), ProviderCooldown);
    EXPECT_EQ(session->requestCount(), 1u);
    // Another credential is not paused.
    session->enqueue(200, {}, "{}");
    client.fetch(kAccountToken, start, end);
    EXPECT_EQ(session->requestCount(), 2u);
}

TEST_F(DataFastClientTest, BadKeysSendNothing) {
    EXPECT_EQ(dataFastErrorKind([&] { client.fetch("df_12345", start, end); }), Kind::invalidKey);
    EXPECT_EQ(dataFastErrorKind([&] { client.fetch("dft_123456789\r\n", start, end); }), Kind::invalidKey);
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(DataFastClientTest, ListsTheWebsitesOfAnAccountToken) {
    session->enqueue(200, {}, dataFastFixture("websites.json"));
    const std::vector<DataFastWebsite> websites = client.websites(kAccountToken);
    const HttpRequest request = session->lastRequest();
    EXPECT_EQ(request.url, "https://datafa.st/api/v1/admin/websites");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.headers.value("Authorization"), std::string("Bearer ") + kAccountToken);
    EXPECT_EQ(request.headers.value("User-Agent"), "Quillbrook/1.0");

    ASSERT_EQ(websites.size(), 2u);
    EXPECT_EQ(websites[0],
              (DataFastWebsite{"66f1c2a9b3e4d5f6a7b8c9d0", "Acme", "acme.dev", "dfid_8KpQ2mX7vLr4"}));
    EXPECT_EQ(websites[1],
              (DataFastWebsite{"670a1b2c3d4e5f6a7b8c9d0e", std::nullopt, "docs.acme.dev", std::nullopt}));
    EXPECT_EQ(websites[0].label(), "Acme (66f1c2a9b3e4d5f6a7b8c9d0)");
    EXPECT_EQ(websites[1].label(), "docs.acme.dev (670a1b2c3d4e5f6a7b8c9d0e)");
}

TEST_F(DataFastClientTest, WebsitesNeedAnAccountTokenAndAFullList) {
    EXPECT_TRUE(client.websites(kSiteKey).empty());
    EXPECT_TRUE(client.websites("").empty());
    EXPECT_EQ(session->requestCount(), 0u);

    const char* bodies[] = {
        R"({"data":[{"_id":"a","name":"A"},{"name":"B"}]})",
        R"({"data":[{"_id":5}]})",
        R"({"data":[{"_id":"a","name":7}]})",
        R"({"websites":[]})",
        R"({"data":null})",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        session->enqueue(200, {}, body);
        EXPECT_EQ(dataFastErrorKind([&] { client.websites(kAccountToken); }), Kind::response);
    }
    // No special case for 404 here.
    session->enqueue(404, {}, "{}");
    try {
        client.websites(kAccountToken);
        ADD_FAILURE() << "websites succeeded";
    } catch (const IntegrationError& error) {
        EXPECT_EQ(error, IntegrationError::status(404));
    }
}

TEST(DataFastWebsiteTest, LabelsAndMatches) {
    const DataFastWebsite full{"id1", "Shop", "shop.example", "track-1"};
    const DataFastWebsite emptyName{"id2", "", "d.example", std::nullopt};
    const DataFastWebsite bare{"id3", std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(full.label(), "Shop (id1)");
    EXPECT_EQ(emptyName.label(), " (id2)");
    EXPECT_EQ(bare.label(), "id3 (id3)");

    EXPECT_TRUE(full.matches("id1"));
    EXPECT_TRUE(full.matches("track-1"));
    EXPECT_TRUE(full.matches("shop.example"));
    EXPECT_FALSE(full.matches("Shop"));
    EXPECT_FALSE(full.matches("SHOP.example"));
    EXPECT_FALSE(full.matches(" id1"));
    EXPECT_FALSE(bare.matches(""));
}

TEST(DataFastOverviewTest, WritesEveryFieldAndReadsItBack) {
    const DataFastOverview overview{1, 2, 3, 4.5, 6, 0.25, "USD"};
    EXPECT_EQ(DataFastOverview::fromJson(overview.toJson()), overview);
    const DataFastOverview noCurrency{};
    EXPECT_EQ(DataFastOverview::fromJson(noCurrency.toJson()), noCurrency);
}

} // namespace
} // namespace quillbrook
