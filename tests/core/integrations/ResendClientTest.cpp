#include "core/integrations/ResendClient.h"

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

constexpr const char* kResendKey = "re_123456789_abcdefghijklmnop";
constexpr const char* kResendEmailsUrl = "https://api.resend.com/emails?limit=100";
constexpr const char* kResendDomainsUrl = "https://api.resend.com/domains";

class ResendClientTest : public testing::Test {
protected:
    void enqueueEmails() {
        session->enqueueFor(kResendEmailsUrl,
                            {200, {}, test::readFile(test::projectFixture("resend/emails.json"))});
    }

    std::shared_ptr<test::FakeHttpSession> session = std::make_shared<test::FakeHttpSession>();
    ResendClient client{session};
};

TEST_F(ResendClientTest, ReadsEmailsThenDomains) {
    enqueueEmails();
    session->enqueueFor(kResendDomainsUrl,
                        {200, {}, test::readFile(test::projectFixture("resend/domains.json"))});
    const Date before = currentDate();
    const ResendSnapshot snapshot = client.fetch(kResendKey);

    const auto requests = session->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, kResendEmailsUrl);
    EXPECT_EQ(requests[1].url, kResendDomainsUrl);
    for (const HttpRequest& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.headers.value("Authorization"), std::string("Bearer ") + kResendKey);
        EXPECT_EQ(request.headers.value("User-Agent"), "Quillbrook/1.0");
    }

    EXPECT_EQ(snapshot.sampled, 3);
    EXPECT_EQ(snapshot.delivered, 1);
    EXPECT_EQ(snapshot.bounced, 1);
    EXPECT_EQ(snapshot.pending, 1);
    ASSERT_EQ(snapshot.recent.size(), 1u);
    EXPECT_EQ(snapshot.recent[0].createdAt, "2024-05-02 16:40:03.112233+00");
    ASSERT_EQ(snapshot.domains.size(), 2u);
    EXPECT_TRUE(snapshot.domains[0].isVerified());
    EXPECT_GE(snapshot.fetchedAt, before);
}

TEST_F(ResendClientTest, ChecksTheKeyForm) {
    const struct {
        std::string key;
        bool valid;
    } cases[] = {
        {"re_abcdef", true}, // 9 characters
        {"re_abcde", false}, // 8
        {"re_abcdef\n", false},
        {"re_abc def", false},
        {"\tre_abcdef", false},
        {"re_abc\x1B"
         "def",
         false},
        {"RE_abcdef", false},
        {"rk_abcdef", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key));
        EXPECT_EQ(!test::thrown<IntegrationError>([&] { ResendClient::validateKey(c.key); }), c.valid);
        if (!c.valid) {
            EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch(c.key); }),
                      IntegrationError(IntegrationError::Kind::invalidKey));
        }
    }
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(ResendClientTest, EmailReadFailuresEndTheFetch) {
    const struct {
        int status;
        std::string body;
        IntegrationError error;
    } cases[] = {
        {401, "", IntegrationError(IntegrationError::Kind::unauthorized)},
        {403, "", IntegrationError(IntegrationError::Kind::unauthorized)},
        {404, "", IntegrationError(IntegrationError::Kind::response)},
        {500, "", IntegrationError::status(500)},
        {202, "", IntegrationError::status(202)},
        {200, "[]", IntegrationError(IntegrationError::Kind::response)},
        {200, R"({"data":[{"id":1}]})", IntegrationError(IntegrationError::Kind::response)},
        {429, "", IntegrationError(IntegrationError::Kind::rateLimited)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        session->enqueue(c.status, {}, c.body);
        EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch(kResendKey); }), c.error);
    }
    // Only the e-mail read was sent each time.
    EXPECT_EQ(session->requestCount(), std::size(cases));
    for (const HttpRequest& request : session->requests())
        EXPECT_EQ(request.url, kResendEmailsUrl);

    // The 429 left a pause: the next fetch sends nothing.
    EXPECT_TRUE(test::thrown<ProviderCooldown>([&] { client.fetch(kResendKey); }));
    EXPECT_EQ(session->requestCount(), std::size(cases));
}

TEST_F(ResendClientTest, UndecodableEmailPageIsNotRevalidated) {
    session->enqueue(200, {{"ETag", "W/\"1\""}}, R"({"data":"soon"})");
    EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch(kResendKey); }),
              IntegrationError(IntegrationError::Kind::response));
    session->enqueueFor(kResendEmailsUrl, {200, {}, R"({"data":[]})"});
    session->enqueueFor(kResendDomainsUrl, {200, {}, "null"});
    const ResendSnapshot snapshot = client.fetch(kResendKey);
    EXPECT_EQ(snapshot.sampled, 0);
    EXPECT_TRUE(snapshot.domains.empty());
    EXPECT_FALSE(session->requests()[1].headers.contains("If-None-Match"));
}

TEST_F(ResendClientTest, AFailedDomainReadLeavesTheDomainsEmpty) {
    const std::vector<test::FakeHttpSession::Answer> failures = {
        {{401, {}, R"({"name":"restricted_api_key"})"}, nullptr},
        {{403, {}, ""}, nullptr},
        {{404, {}, ""}, nullptr},
        {{500, {}, ""}, nullptr},
        {{200, {}, "null"}, nullptr},
        {{200, {}, R"({"data":[{"id":"1"}]})"}, nullptr},
        {{}, std::make_exception_ptr(TransportError(TransportError::Kind::cannotConnectToHost))},
    };
    for (std::size_t i = 0; i < failures.size(); ++i) {
        SCOPED_TRACE(i);
        enqueueEmails();
        if (failures[i].error)
            session->enqueueErrorFor(kResendDomainsUrl, failures[i].error);
        else
            session->enqueueFor(kResendDomainsUrl, failures[i].response);
        const ResendSnapshot snapshot = client.fetch(kResendKey);
        EXPECT_EQ(snapshot.sampled, 3);
        EXPECT_TRUE(snapshot.domains.empty());
    }
    EXPECT_EQ(session->requestCount(), 2 * failures.size());
}

TEST_F(ResendClientTest, CancellationDuringTheEmailReadSendsNoDomainRead) {
    CancellationToken cancellation;
    session->setOnSend([&](const HttpRequest&, const CancellationToken&) { cancellation.cancel(); });
    enqueueEmails();
    EXPECT_TRUE(test::thrown<CancelledError>([&] { client.fetch(kResendKey, cancellation); }));
    EXPECT_EQ(session->requestCount(), 1u);
}

} // namespace
} // namespace quillbrook
