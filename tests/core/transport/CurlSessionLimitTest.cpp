#include "core/transport/CurlSession.h"
#include "core/transport/TransportError.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>

namespace quillbrook {
namespace {

using test::LoopbackServer;

constexpr std::size_t kLimit = 100'000;

class CurlSessionLimitTest : public ::testing::Test {
protected:
    CurlSessionLimitTest() {
        // A fixed-length answer of the size asked for in the path.
        loopback.server().Get(R"(/sized/(\d+))",
                              [](const httplib::Request& request, httplib::Response& response) {
                                  response.set_content(std::string(std::stoul(request.matches[1]), 'x'),
                                                       "application/octet-stream");
                              });
        // A chunked answer without a length that would never end on its own.
        loopback.server().Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                    const std::string chunk(16'384, 'y');
                    sent += chunk.size();
                    return sent < 50'000'000 && sink.write(chunk.data(), chunk.size());
                });
        });
        loopback.start();
    }

    HttpResponse get(const std::string& path) {
        CurlSession::Options options;
        options.allowLoopbackHttp = true;
        options.maxBodyBytes = kLimit;
        CurlSession session(options);
        HttpRequest request;
        request.url = loopback.url(path);
        return session.send(request, CancellationToken());
    }

    TransportError::Kind failure(const std::string& path) {
        try {
            get(path);
        } catch (const TransportError& error) {
            return error.kind();
        }
        ADD_FAILURE() << "expected a transport error for " << path;
        return TransportError::Kind::other;
    }

    LoopbackServer loopback;
    std::atomic<std::size_t> sent{0};
};

TEST_F(CurlSessionLimitTest, AnswerOfExactlyTheLimitArrivesWhole) {
    EXPECT_EQ(get("/sized/" + std::to_string(kLimit)).body.size(), kLimit);
}

TEST_F(CurlSessionLimitTest, OneByteMoreIsRefused) {
    EXPECT_EQ(failure("/sized/" + std::to_string(kLimit + 1)), TransportError::Kind::responseTooLarge);
}

TEST_F(CurlSessionLimitTest, AnswerWithoutLengthIsCutDuringTheTransfer) {
    EXPECT_EQ(failure("/endless"), TransportError::Kind::responseTooLarge);
    // Stopped long before the server's own end: the body was never read whole.
    EXPECT_LT(sent.load(), 10'000'000u);
}

} // namespace
} // namespace quillbrook
