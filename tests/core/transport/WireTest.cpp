// Requests and answers as they travel between the real session and a loopback server.

#include "core/github/GitHubClient.h"
#include "core/github/GitHubError.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/LinearClient.h"
#include "core/integrations/StripeClient.h"
#include "core/transport/ConditionalTransport.h"
#include "core/transport/CurlSession.h"
#include "core/transport/TransportError.h"
#include "core/transport/UndecodableAnswer.h"
#include "support/LogCapture.h"
#include "support/RawHttpServer.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>

namespace quillbrook {
namespace {

using test::RawHttpServer;

std::shared_ptr<CurlSession> wireSession(std::size_t maxBodyBytes = CurlSession::kDefaultMaxBodyBytes) {
    CurlSession::Options options;
    options.allowLoopbackHttp = true;
    options.maxBodyBytes = maxBodyBytes;
    return std::make_shared<CurlSession>(options);
}

std::string rawAnswer(const std::string& statusLine, const std::string& headerLines,
                      const std::string& body) {
    return "HTTP/1.1 " + statusLine + "\r\n" + headerLines +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The value of a header line in a raw request head (name compared without case).
std::optional<std::string> wireHeader(const std::string& request, const std::string& name) {
    std::size_t start = request.find("\r\n");
    while (start != std::string::npos) {
        const std::size_t end = request.find("\r\n", start + 2);
        if (end == std::string::npos || end == start + 2)
            break;
        const std::string line = request.substr(start + 2, end - start - 2);
        const std::size_t colon = line.find(':');
        if (colon == name.size() && std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            return value;
        }
        start = end;
    }
    return std::nullopt;
}

TEST(WireTest, OnlyClientsThatNameTheApplicationSendAUserAgent) {
    RawHttpServer server;
    const CancellationToken none;
    for (int i = 0; i < 3; ++i)
        server.enqueue(rawAnswer("401 Unauthorized", "", "{}"));

    const StripeClient stripe(wireSession(), {}, server.url(""));
    EXPECT_TRUE(
        test::thrown<IntegrationError>([&] { stripe.fetch("rk_test_1234567890", currentDate(), none); }));
    LinearClient linear(wireSession(), {}, server.url("/graphql"));
    EXPECT_TRUE(test::thrown<IntegrationError>([&] { linear.fetch("lin_api_key", std::nullopt, none); }));
    const GitHubClient gitHub(wireSession(), GitHubClient::Options{server.url("/"), {}, std::string("UTC")});
    EXPECT_TRUE(
        test::thrown<GitHubError>([&] { gitHub.repositoryInfo(Repository("acme/site"), "token", none); }));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(wireHeader(requests[0], "Stripe-Version"), "2024-06-20");
    EXPECT_EQ(wireHeader(requests[0], "User-Agent"), std::nullopt) << requests[0];
    EXPECT_EQ(wireHeader(requests[1], "Authorization"), "lin_api_key");
    EXPECT_EQ(wireHeader(requests[1], "User-Agent"), std::nullopt) << requests[1];
    EXPECT_EQ(wireHeader(requests[2], "User-Agent"), "Quillbrook/1.0");
}

TEST(WireTest, FoldedHeaderLinesJoinWithOneSpaceAndNoneAfterAnEmptyFirstLine) {
    RawHttpServer server;
    server.enqueue(rawAnswer("429 Too Many Requests",
                             "X-RateLimit-Reset:\r\n 1700003600\r\nX-Note: first\r\n\tsecond\r\n", ""));
    const HttpResponse response = wireSession()->send(HttpRequest{"GET", server.url("/"), {}, {}}, {});

    EXPECT_EQ(response.headers.value("X-RateLimit-Reset"), "1700003600");
    EXPECT_EQ(response.headers.value("X-Note"), "first second");
    EXPECT_EQ(ConditionalTransport::retryDeadline(response, dateFromUnixSeconds(1'700'000'000.0)),
              dateFromUnixSeconds(1'700'003'600.0));
}

TEST(WireTest, AnETagThatCannotBeSentBackIsNotKept) {
    RawHttpServer server;
    server.enqueue(rawAnswer("200 OK", "ETag: \"a\tb\"\r\n", "[1]"));
    server.enqueue(rawAnswer("200 OK", "ETag: \"c\"\r\n", "[2]"));
    server.enqueue(rawAnswer("304 Not Modified", "", ""));
    ConditionalTransport transport(wireSession());
    const HttpRequest request{"GET", server.url("/list"), {{"Authorization", "Bearer t"}}, {}};

    EXPECT_EQ(transport.data(request, {}).body, "[1]");
    EXPECT_EQ(transport.data(request, {}).body, "[2]");
    EXPECT_EQ(transport.data(request, {}).body, "[2]");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(wireHeader(requests[1], "If-None-Match"), std::nullopt);
    EXPECT_EQ(wireHeader(requests[2], "If-None-Match"), "\"c\"");
}

TEST(WireTest, BodiesPastTheSizeLimitEndTheRequest) {
    const std::string atLimit(1000, 'x');
    const std::string pastLimit(5000, 'x');
    std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    for (int i = 0; i < 5; ++i)
        chunked += "3e8\r\n" + std::string(1000, 'y') + "\r\n";
    chunked += "0\r\n\r\n";

    RawHttpServer server;
    server.enqueue(rawAnswer("200 OK", "", atLimit));
    server.enqueue(rawAnswer("200 OK", "", pastLimit));
    server.enqueue(chunked);
    const auto session = wireSession(1000);
    const HttpRequest request{"GET", server.url("/big"), {}, {}};

    EXPECT_EQ(session->send(request, {}).body, atLimit);
    for (const char* what : {"announced length", "chunked"}) {
        SCOPED_TRACE(what);
        const auto error = test::thrown<TransportError>([&] { session->send(request, {}); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), TransportError::Kind::responseTooLarge);
        EXPECT_STREQ(error->what(), "The server's answer was too large to read.");
    }
}

TEST(WireTest, LogsNeverCarryTheKey) {
    const std::string token = "ghp_PLANTEDsecret0123456789abcdefghij";
    const CancellationToken none;
    int closedPort = 0;
    {
        RawHttpServer unused;
        closedPort = std::stoi(unused.url("").substr(std::string("http://127.0.0.1:").size()));
    }
    RawHttpServer server;
    server.enqueue(rawAnswer("200 OK", "ETag: \"r\"\r\n", R"({"full_name": "acme/site"})"));
    server.enqueue(rawAnswer(
        "200 OK", "Retry-After: 30\r\n",
        R"({"full_name":"acme/site","name":"site","private":false,"html_url":"https://github.com/acme/site","default_branch":"main"})"));

    const test::LogCapture log;
    const GitHubClient offline(
        wireSession(),
        GitHubClient::Options{"http://127.0.0.1:" + std::to_string(closedPort) + "/", {}, std::nullopt});
    EXPECT_TRUE(
        test::thrown<TransportError>([&] { offline.repositoryInfo(Repository("acme/site"), token, none); }));
    const GitHubClient gitHub(wireSession(), GitHubClient::Options{server.url("/"), {}, std::nullopt});
    EXPECT_TRUE(test::thrown<UndecodableAnswer>(
        [&] { gitHub.repositoryInfo(Repository("acme/site"), token, none); }));
    EXPECT_NO_THROW(gitHub.repositoryInfo(Repository("acme/site"), token, none));

    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(wireHeader(server.requests()[1], "Authorization"), "Bearer " + token);
    const std::string text = log.text();
    EXPECT_EQ(log.messages().size(), 3u) << text; // the refused connection, the bad body, the pause
    EXPECT_EQ(text.find("PLANTED"), std::string::npos) << text;
    EXPECT_EQ(text.find("Authorization"), std::string::npos) << text;
    EXPECT_EQ(text.find("Bearer"), std::string::npos) << text;
}

} // namespace
} // namespace quillbrook
