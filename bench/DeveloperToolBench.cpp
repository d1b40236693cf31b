#include "core/base/Base64.h"
#include "core/tools/DeveloperTool.h"
#include "core/tools/ToolError.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace quillbrook {
namespace {

// Close to the 1,000,000-byte input limit: an array of small objects, as pasted from an API answer.
std::string jsonNearLimit() {
    std::string text = "[";
    for (int i = 0; text.size() < 990'000; ++i) {
        if (i > 0)
            text += ",";
        text += R"({"id":)" + std::to_string(i) + R"(,"name":"caf\u00e9 )" + std::to_string(i) +
                R"(","ok":true,"ratio":0.125,"tags":["a","b"]})";
    }
    return text + "]";
}

void BM_FormatJsonAtLimit(benchmark::State& state) {
    const std::string input = jsonNearLimit();
    const auto tool = static_cast<DeveloperTool>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(transform(tool, input));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_FormatJsonAtLimit)
    ->Arg(static_cast<int>(DeveloperTool::json))
    ->Arg(static_cast<int>(DeveloperTool::jsonMinify))
    ->Unit(benchmark::kMillisecond);

// Valid JSON just under the input limit whose pretty layout would be 510 MB: 511 arrays, one inside
// the other, around ones, `bytes` long. Every value is indented by twice the depth.
std::string deeplyNested(std::size_t bytes) {
    constexpr std::size_t kDepth = 511;
    std::string text(kDepth, '[');
    text += "1";
    while (text.size() + 2 + kDepth <= bytes)
        text += ",1";
    return text + std::string(kDepth, ']');
}

// A token whose payload is such JSON, the whole token just under the input limit.
std::string deeplyNestedToken() {
    std::string payload = base64Encode(deeplyNested(kDeveloperToolInputLimit / 4 * 3 - 100));
    std::replace(payload.begin(), payload.end(), '+', '-');
    std::replace(payload.begin(), payload.end(), '/', '_');
    payload.erase(payload.find_last_not_of('=') + 1);
    return "eyJhbGciOiJub25lIn0." + payload + ".";
}

// The hostile inputs of each tool that lays JSON out: the run refuses a result past its limit,
// its cost that of reading the input and writing up to the limit. Arguments: the tool, and the
// input (0 the nested JSON, 1 the token).
void BM_TransformDeeplyNested(benchmark::State& state) {
    const auto tool = static_cast<DeveloperTool>(state.range(0));
    const std::string input = state.range(1) == 0 ? deeplyNested(997'000) : deeplyNestedToken();
    std::size_t resultBytes = 0;
    for (auto _ : state) {
        try {
            resultBytes = transform(tool, input).size();
        } catch (const ToolError&) {
            resultBytes = 0;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["input"] = static_cast<double>(input.size());
    state.counters["result"] = static_cast<double>(resultBytes);
}
BENCHMARK(BM_TransformDeeplyNested)
    ->Args({static_cast<int>(DeveloperTool::json), 0})
    ->Args({static_cast<int>(DeveloperTool::jsonMinify), 0})
    ->Args({static_cast<int>(DeveloperTool::jwt), 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillbrook
