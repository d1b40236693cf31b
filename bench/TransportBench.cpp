#include "core/transport/ConditionalTransport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace quillbrook {
namespace {

// Answers the first request with a cacheable 200 and every later one with a bare 304, as a
// provider does for an unchanged list.
class UnchangedListSession : public HttpSession {
public:
    explicit UnchangedListSession(std::size_t bodyBytes) : m_body(bodyBytes, 'x') {}

    HttpResponse send(const HttpRequest& request, const CancellationToken&) override {
        if (request.headers.contains("If-None-Match"))
            return HttpResponse{304, {{"ETag", "W/\"list\""}, {"X-RateLimit-Remaining", "4999"}}, {}};
        return HttpResponse{200, {{"ETag", "W/\"list\""}, {"Content-Type", "application/json"}}, m_body};
    }

private:
    std::string m_body;
};

void BM_ConditionalTransportCachedRoundTrip(benchmark::State& state) {
    ConditionalTransport transport(
        std::make_shared<UnchangedListSession>(static_cast<std::size_t>(state.range(0))));
    HttpRequest request;
    request.url = "https://api.github.com/repos/owner/name/pulls?state=open&per_page=50";
    request.headers.add("Accept", "application/vnd.github+json");
    request.headers.add("Authorization", "Bearer ghp_0123456789abcdefghijklmnopqrstuvwxyz");
    request.headers.add("X-GitHub-Api-Version", "2022-11-28");
    const CancellationToken cancellation;
    transport.data(request, cancellation);
    for (auto _ : state) {
        HttpResponse response = transport.data(request, cancellation);
        benchmark::DoNotOptimize(response.body.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ConditionalTransportCachedRoundTrip)->Arg(4 * 1024)->Arg(200 * 1024)->Arg(2'000'000);

} // namespace
} // namespace quillbrook
