#include "core/github/PullRequest.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace quillbrook {
namespace {

// A full page of open pull requests (the list's largest page is 100), built from the first
// element of the realistic fixture with its identifiers changed.
std::string hundredPullRequestsBody() {
    std::ifstream file(std::string(QB_TEST_FIXTURES_DIR) + "/github/pulls-open.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const nlohmann::json sample = nlohmann::json::parse(text).at(0);
    nlohmann::json page = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) {
        nlohmann::json pr = sample;
        pr["id"] = 1834501201 + i;
        pr["number"] = 1000 + i;
        pr["html_url"] = "https://github.com/quillbrook-test/panel/pull/" + std::to_string(1000 + i);
        page.push_back(std::move(pr));
    }
    return page.dump(2);
}

void BM_DecodeHundredPullRequests(benchmark::State& state) {
    const std::string body = hundredPullRequestsBody();
    for (auto _ : state) {
        std::vector<PullRequest> prs = PullRequest::listFromJson(json::parse(body));
        if (prs.size() != 100)
            throw std::logic_error("expected 100 pull requests");
        benchmark::DoNotOptimize(prs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_DecodeHundredPullRequests);

} // namespace
} // namespace quillbrook
