// What watching an unchanged repository costs: how many of a refresh's reads come back as full
// answers (each one spends rate limit) instead of body-less 304 revalidations.

#include "core/github/GitHubClient.h"
#include "core/transport/ConditionalTransport.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace quillbrook {
namespace {

// A provider whose data never changes: every address has one body and one ETag, and a request
// that sends that ETag back is answered 304.
class UnchangedProvider : public HttpSession {
public:
    HttpResponse send(const HttpRequest& request, const CancellationToken&) override {
        std::lock_guard lock(m_mutex);
        const std::string etag = "\"" + std::to_string(std::hash<std::string>()(request.url)) + "\"";
        if (request.headers.value("If-None-Match") == etag) {
            ++m_revalidated;
            return HttpResponse{304, {{"ETag", etag}}, {}};
        }
        ++m_full;
        const bool runs = request.url.find("/actions/runs") != std::string::npos;
        return HttpResponse{200, {{"ETag", etag}}, runs ? R"({"workflow_runs": []})" : "[]"};
    }
    int full() const {
        std::lock_guard lock(m_mutex);
        return m_full;
    }
    int revalidated() const {
        std::lock_guard lock(m_mutex);
        return m_revalidated;
    }

private:
    mutable std::mutex m_mutex;
    int m_full = 0;
    int m_revalidated = 0;
};

constexpr int kRefreshes = 60;
constexpr double kRefreshSpacingSeconds = 180; // the cadence of an open panel without a key

TEST(GitHubRefreshCostTest, AnUnchangedRepositoryCostsFullAnswersOnlyOnTheFirstRefreshOfTheDay) {
    auto provider = std::make_shared<UnchangedProvider>();
    test::ManualClock clock(*parseIso8601("2024-05-20T08:00:00Z"));
    const GitHubClient client(provider,
                              GitHubClient::Options{std::string(GitHubClient::kApiRoot), clock.function(),
                                                    std::string("Europe/Madrid")});
    for (int i = 0; i < kRefreshes; ++i) {
        client.fetch(Repository("acme/site"), std::nullopt, {});
        clock.advance(kRefreshSpacingSeconds);
    }
    // Four reads per refresh: open and closed pull requests, one page of commits, the runs.
    EXPECT_EQ(provider->full(), 4) << "full answers of " << 4 * kRefreshes << " reads";
    EXPECT_EQ(provider->revalidated(), 4 * (kRefreshes - 1));
}

TEST(GitHubRefreshCostTest, AnAddressThatChangesOnEveryRefreshCostsTheOtherReadsNothing) {
    // One read whose address is new on every refresh fills the cache; the three steady reads
    // must keep their stored answers all the same.
    auto provider = std::make_shared<UnchangedProvider>();
    ConditionalTransport transport(provider);
    const std::string root = "https://api.github.com/repos/acme/site/";
    int steadyFull = 0;
    for (int i = 0; i < kRefreshes; ++i) {
        for (const char* path : {"pulls?state=open", "pulls?state=closed", "actions/runs"}) {
            const int before = provider->full();
            transport.data(HttpRequest{"GET", root + path, {}, {}}, {});
            steadyFull += provider->full() - before;
        }
        transport.data(HttpRequest{"GET", root + "commits?since=" + std::to_string(i), {}, {}}, {});
    }
    EXPECT_EQ(steadyFull, 3) << "full answers of " << 3 * kRefreshes << " steady reads";
}

} // namespace
} // namespace quillbrook
