#include "LargeWorkspace.h"
#include "core/workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <string>

namespace quillbrook {
namespace {

void BM_WorkspaceDecodeNearLimits(benchmark::State& state) {
    const std::string encoded = largeWorkspace().encode();
    for (auto _ : state)
        benchmark::DoNotOptimize(Workspace::decode(encoded));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(encoded.size()));
    state.counters["bytes"] = static_cast<double>(encoded.size());
}
BENCHMARK(BM_WorkspaceDecodeNearLimits)->Unit(benchmark::kMillisecond);

void BM_WorkspaceEncodeNearLimits(benchmark::State& state) {
    const Workspace& workspace = largeWorkspace();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string encoded = workspace.encode();
        size = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_WorkspaceEncodeNearLimits)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillbrook
