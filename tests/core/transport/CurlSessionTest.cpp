#include "core/transport/CurlSession.h"
#include "core/transport/ProviderSession.h"
#include "core/transport/TransportError.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace quillbrook {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

CurlSession::Options loopbackOptions() {
    CurlSession::Options options;
    options.allowLoopbackHttp = true;
    return options;
}

HttpRequest loopbackRequest(const std::string& method, const std::string& url) {
    HttpRequest request;
    request.method = method;
    request.url = url;
    return request;
}

TransportError::Kind kindOfTransportFailure(HttpSession& session, const HttpRequest& request) {
    try {
        session.send(request, CancellationToken());
    } catch (const TransportError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "expected a transport error for " << request.url;
    return TransportError::Kind::other;
}

class CurlSessionTest : public ::testing::Test {
protected:
    LoopbackServer loopback;
    std::atomic<int> hits{0};
};

TEST_F(CurlSessionTest, SendsMethodHeadersAndBodyAndReturnsTheWholeAnswer) {
    loopback.server().Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        ++hits;
        response.status = 201;
        response.set_header("X-Seen-Token", request.get_header_value("Authorization"));
        response.set_header("ETag", "W/\"abc\"");
        response.set_content(request.body + "|" + request.get_header_value("Content-Type"), "text/plain");
    });
    loopback.start();

    CurlSession session(loopbackOptions());
    HttpRequest request = loopbackRequest("POST", loopback.url("/echo"));
    request.headers.add("Authorization", "Bearer abc");
    request.headers.add("Content-Type", "application/json");
    request.body = "{\"name\":\"repo\"}";
    const HttpResponse response = session.send(request, CancellationToken());

    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "{\"name\":\"repo\"}|application/json");
    EXPECT_EQ(response.headers.value("x-seen-token"), "Bearer abc");
    EXPECT_EQ(response.headers.value("etag"), "W/\"abc\"");
    EXPECT_EQ(hits, 1);
}

TEST_F(CurlSessionTest, ReturnsRedirectsUnfollowed) {
    loopback.server().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", "/target");
    });
    loopback.server().Get("/target", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.set_content("followed", "text/plain");
    });
    loopback.start();

    CurlSession session(loopbackOptions());
    const HttpResponse response =
        session.send(loopbackRequest("GET", loopback.url("/moved")), CancellationToken());
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.headers.value("Location"), "/target");
    EXPECT_EQ(hits, 0);
}

TEST_F(CurlSessionTest, KeepsNoCookies) {
    std::string cookieSeen = "unset";
    loopback.server().Get("/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "session=secret; Path=/");
        response.set_content("ok", "text/plain");
    });
    loopback.server().Get("/next", [&](const httplib::Request& request, httplib::Response& response) {
        cookieSeen = request.get_header_value("Cookie");
        response.set_content("ok", "text/plain");
    });
    loopback.start();

    CurlSession session(loopbackOptions());
    session.send(loopbackRequest("GET", loopback.url("/login")), CancellationToken());
    session.send(loopbackRequest("GET", loopback.url("/next")), CancellationToken());
    EXPECT_EQ(cookieSeen, "");
}

TEST_F(CurlSessionTest, CutsOffAnAnswerThatStalls) {
    loopback.server().Get("/stall", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset == 0) {
                sink.write("first", 5);
                return true;
            }
            loopback.holdUntilReleased();
            sink.done();
            return true;
        });
    });
    loopback.start();

    CurlSession::Options options = loopbackOptions();
    options.idleTimeout = 1s;
    CurlSession session(options);
    EXPECT_EQ(kindOfTransportFailure(session, loopbackRequest("GET", loopback.url("/stall"))),
              TransportError::Kind::timedOut);

    options.idleTimeout = 20s;
    options.totalTimeout = 500ms;
    CurlSession shortTotal(options);
    EXPECT_EQ(kindOfTransportFailure(shortTotal, loopbackRequest("GET", loopback.url("/stall"))),
              TransportError::Kind::timedOut);
}

TEST_F(CurlSessionTest, CancellationStopsATransfer) {
    std::atomic<bool> arrived{false};
    loopback.server().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        arrived = true;
        loopback.holdUntilReleased();
        response.set_content("late", "text/plain");
    });
    loopback.start();

    CurlSession session(loopbackOptions());
    CancellationToken cancellation;
    std::thread canceller([&] {
        while (!arrived)
            std::this_thread::sleep_for(10ms);
        cancellation.cancel();
    });
    EXPECT_THROW(session.send(loopbackRequest("GET", loopback.url("/slow")), cancellation), CancelledError);
    canceller.join();

    EXPECT_THROW(session.send(loopbackRequest("GET", loopback.url("/slow")), cancellation), CancelledError)
        << "an already cancelled token sends nothing";
}

TEST_F(CurlSessionTest, RefusesPlainHttpAndUnsafeRequestsBeforeSending) {
    loopback.server().Get("/", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.set_content("ok", "text/plain");
    });
    loopback.start();

    CurlSession product;
    CurlSession testing(loopbackOptions());
    HttpRequest injected = loopbackRequest("GET", loopback.url("/"));
    injected.headers.add("Authorization", "Bearer abc\r\nX-Injected: 1");
    HttpRequest badName = loopbackRequest("GET", loopback.url("/"));
    badName.headers.add("Bad Name", "x");

    struct Case {
        const char* name;
        HttpSession& session;
        HttpRequest request;
        TransportError::Kind kind;
    };
    const Case cases[] = {
        {"plain http without the test option", product, loopbackRequest("GET", loopback.url("/")),
         TransportError::Kind::unsupportedUrl},
        {"plain http to another host", testing, loopbackRequest("GET", "http://example.com/"),
         TransportError::Kind::unsupportedUrl},
        {"another scheme", testing, loopbackRequest("GET", "ftp://127.0.0.1/"),
         TransportError::Kind::unsupportedUrl},
        {"no URL", testing, loopbackRequest("GET", ""), TransportError::Kind::badUrl},
        {"not a URL", testing, loopbackRequest("GET", "not a url"), TransportError::Kind::badUrl},
        {"line break in the URL", testing, loopbackRequest("GET", loopback.url("/\r\nX: 1")),
         TransportError::Kind::badUrl},
        {"method with a space", testing, loopbackRequest("GET /x", loopback.url("/")),
         TransportError::Kind::badUrl},
        {"CR LF in a header value", testing, injected, TransportError::Kind::unsafeHeader},
        {"space in a header name", testing, badName, TransportError::Kind::unsafeHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindOfTransportFailure(c.session, c.request), c.kind);
    }
    EXPECT_EQ(hits, 0);

    EXPECT_EQ(testing.send(loopbackRequest("GET", loopback.url("/")), CancellationToken()).status, 200);
    EXPECT_EQ(hits, 1);
}

TEST(CurlSessionFailureTest, ReportsARefusedConnection) {
    int closedPort = 0;
    {
        LoopbackServer unused;
        closedPort = unused.port();
    }
    CurlSession session(loopbackOptions());
    EXPECT_EQ(kindOfTransportFailure(
                  session, loopbackRequest("GET", "http://127.0.0.1:" + std::to_string(closedPort) + "/")),
              TransportError::Kind::cannotConnectToHost);
}

TEST(ProviderSessionTest, MakesANewHttpsOnlySessionEachTime) {
    const auto first = ProviderSession::make();
    const auto second = ProviderSession::make();
    ASSERT_TRUE(first);
    EXPECT_NE(first, second);
    EXPECT_EQ(kindOfTransportFailure(*first, loopbackRequest("GET", "http://127.0.0.1:9/")),
              TransportError::Kind::unsupportedUrl);
}

} // namespace
} // namespace quillbrook
