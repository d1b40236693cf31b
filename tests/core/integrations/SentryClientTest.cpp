#include "core/integrations/SentryClient.h"

#include "core/integrations/IntegrationError.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/TransportError.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/TestPaths.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillbrook {
namespace {

constexpr const char* kSentryToken = "sntrys_eyJpYXQiOjE3MTQ2NjAwMDB9_abc";
constexpr const char* kSentryIssuesUrl = "https://sentry.io/api/0/projects/acme/Checkout/issues/"
                                         "?query=is%3Aunresolved&statsPeriod=24h&sort=date&limit=20";

class SentryClientTest : public testing::Test {
protected:
    std::shared_ptr<test::FakeHttpSession> session = std::make_shared<test::FakeHttpSession>();
    SentryClient client{session};
};

TEST_F(SentryClientTest, SendsOneExactRequestAndDecodesTheIssues) {
    session->enqueue(200, {}, test::readFile(test::projectFixture("sentry/issues.json")));
    const Date before = currentDate();
    const SentrySnapshot snapshot = client.fetch("  acme/Checkout\n", kSentryToken);

    ASSERT_EQ(session->requestCount(), 1u);
    const HttpRequest request = session->lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.url, kSentryIssuesUrl);
    EXPECT_EQ(request.headers.value("Authorization"), std::string("Bearer ") + kSentryToken);
    EXPECT_EQ(request.headers.value("User-Agent"), "Quillbrook/1.0");
    EXPECT_TRUE(request.body.empty());

    ASSERT_EQ(snapshot.issues.size(), 3u);
    EXPECT_EQ(snapshot.issues[0].id, "4505237081");
    EXPECT_EQ(snapshot.errors(), 2);
    // The last 24 hours are the issues' hourly stats (12 + 3), not their lifetime counts (150 + 7 + 1).
    EXPECT_EQ(snapshot.eventsLast24h(), 15);
    EXPECT_GE(snapshot.fetchedAt, before);
    EXPECT_LE(snapshot.fetchedAt, currentDate());
}

TEST(SentryProjectTest, ValidatesOrganisationAndProject) {
    const struct {
        std::string text;
        std::optional<SentryClient::ProjectPath> path;
    } cases[] = {
        {"acme/checkout", SentryClient::ProjectPath{"acme", "checkout"}},
        {" \tacme/checkout \r\n", SentryClient::ProjectPath{"acme", "checkout"}},
        {"\xE2\x80\x83"
         "acme/web-app_2\xC2\xA0",
         SentryClient::ProjectPath{"acme", "web-app_2"}},
        {"Acme/Checkout", SentryClient::ProjectPath{"Acme", "Checkout"}},
        {std::string(100, 'a') + "/" + std::string(100, 'B'),
         SentryClient::ProjectPath{std::string(100, 'a'), std::string(100, 'B')}},
        {std::string(101, 'a') + "/b", std::nullopt},
        {"a/" + std::string(101, 'b'), std::nullopt},
        {"acme", std::nullopt},
        {"", std::nullopt},
        {"/", std::nullopt},
        {"acme/", std::nullopt},
        {"/checkout", std::nullopt},
        {"acme//checkout", std::nullopt},
        {"acme/checkout/", std::nullopt},
        {"acme/web/checkout", std::nullopt},
        {"acme/check.out", std::nullopt},
        {"acme/check out", std::nullopt},
        {"acme/..", std::nullopt},
        {"acme/%2e%2e", std::nullopt},
        {"acme/checkout?x=1", std::nullopt},
        {"acme/checkout#x", std::nullopt},
        // Letters outside ASCII, among them ones that lower-case to ASCII letters.
        {"acme/\xE2\x84\xAA"
         "ey",
         std::nullopt}, // Kelvin sign, lower-cases to "k"
        {"\xC4\xB0"
         "nc/app",
         std::nullopt}, // capital I with dot above
        {"acme/caf\xC3\xA9", std::nullopt},
        {"acme/\xEF\xBD\x81pp", std::nullopt}, // full-width a
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const auto error = test::thrown<IntegrationError>([&] { SentryClient::validateProject(c.text); });
        if (c.path) {
            EXPECT_FALSE(error);
            EXPECT_EQ(SentryClient::validateProject(c.text), *c.path);
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), IntegrationError::Kind::invalidProject);
        }
    }
}

TEST_F(SentryClientTest, RefusesMalformedTokensAndProjectsBeforeSending) {
    const struct {
        std::string token;
        std::string project;
        IntegrationError::Kind kind;
    } cases[] = {
        {"", "acme/checkout", IntegrationError::Kind::invalidKey},
        {"abc def", "acme/checkout", IntegrationError::Kind::invalidKey},
        {"abcdef\n", "acme/checkout", IntegrationError::Kind::invalidKey},
        {" abcdef", "acme/checkout", IntegrationError::Kind::invalidKey},
        {"abc\xC2\xA0"
         "def",
         "acme/checkout", IntegrationError::Kind::invalidKey},
        {"abc\x01"
         "def",
         "acme/checkout", IntegrationError::Kind::invalidKey},
        {"abc\r\nX-Injected: 1", "acme/checkout", IntegrationError::Kind::invalidKey},
        {"abc\xFF", "acme/checkout", IntegrationError::Kind::invalidKey},
        // The token is checked first.
        {"abc def", "not a project", IntegrationError::Kind::invalidKey},
        {"abcdef", "not a project", IntegrationError::Kind::invalidProject},
        {"abcdef",
         "acme/\xE2\x84\xAA"
         "ey",
         IntegrationError::Kind::invalidProject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.token) + " " + c.project);
        const auto error = test::thrown<IntegrationError>([&] { client.fetch(c.project, c.token); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.kind);
    }
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(SentryClientTest, MapsStatusesWithNotFoundAsAnUnexpectedResponse) {
    const struct {
        int status;
        IntegrationError error;
    } cases[] = {
        {401, IntegrationError(IntegrationError::Kind::unauthorized)},
        {403, IntegrationError(IntegrationError::Kind::unauthorized)},
        {404, IntegrationError(IntegrationError::Kind::response)},
        {500, IntegrationError::status(500)},
        {201, IntegrationError::status(201)},
        {302, IntegrationError::status(302)},
        // Last: a 429 leaves a pause behind.
        {429, IntegrationError(IntegrationError::Kind::rateLimited)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        session->enqueue(c.status, {}, "[]");
        EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch("acme/Checkout", kSentryToken); }),
                  c.error);
    }
    EXPECT_EQ(session->requestCount(), std::size(cases));
}

TEST_F(SentryClientTest, UndecodableAnswerIsDroppedFromTheStoredAnswers) {
    // An object where a list belongs, with a validator the transport would otherwise keep.
    session->enqueue(200, {{"ETag", "\"v1\""}}, R"({"detail":"maintenance"})");
    EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch("acme/Checkout", kSentryToken); }),
              IntegrationError(IntegrationError::Kind::response));

    session->enqueue(200, {{"ETag", "\"v2\""}}, "[]");
    EXPECT_TRUE(client.fetch("acme/Checkout", kSentryToken).issues.empty());
    EXPECT_FALSE(session->lastRequest().headers.contains("If-None-Match"));

    // A good answer is revalidated and replayed.
    session->enqueue(304, {}, "");
    const SentrySnapshot replayed = client.fetch("acme/Checkout", kSentryToken);
    EXPECT_EQ(session->lastRequest().headers.value("If-None-Match"), "\"v2\"");
    EXPECT_TRUE(replayed.issues.empty());
}

TEST_F(SentryClientTest, TransportFailuresAndPausesPassThroughUnchanged) {
    session->enqueueError(TransportError::Kind::timedOut);
    const auto failure = test::thrown<TransportError>([&] { client.fetch("acme/Checkout", kSentryToken); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), TransportError::Kind::timedOut);

    session->enqueue(429, {{"Retry-After", "120"}}, "");
    EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch("acme/Checkout", kSentryToken); }),
              IntegrationError(IntegrationError::Kind::rateLimited));
    EXPECT_TRUE(test::thrown<ProviderCooldown>([&] { client.fetch("acme/Checkout", kSentryToken); }));
    EXPECT_EQ(session->requestCount(), 2u);
}

} // namespace
} // namespace quillbrook
