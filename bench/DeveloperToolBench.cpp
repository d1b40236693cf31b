#include "core/tools/DeveloperTool.h"

#include <benchmark/benchmark.h>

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

} // namespace
} // namespace quillbrook
