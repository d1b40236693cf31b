#include "core/workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <string>

namespace quillbrook {
namespace {

// A workspace near its limits: 100 projects, each with a long note, its formatting and 30
// snippets, about 14 MB of JSON in all, with some text outside ASCII.
void fillNearLimits(WorkspaceProject& project, int index) {
    project.githubRepository = "acme/app-" + std::to_string(index);
    project.note = std::string(40'000, 'n') + " caf\u00E9 \u2728";
    project.noteFormatting = std::string(20'000, '\x01');
    project.focusIntent = "Ship the release";
    project.setVercelProjects(
        {VercelConfiguration("prj_" + std::to_string(index), "team_acme", std::string("Site"))});
    std::vector<CodeSnippet> snippets;
    for (int s = 0; s < 30; ++s) {
        CodeSnippet snippet("Snippet \u00E9 " + std::to_string(s), "TypeScript",
                            std::string(2'000, 'x') + "\n\"quoted\"\t\\");
        snippet.formatting = std::string(300, '\x02');
        snippets.push_back(std::move(snippet));
    }
    project.snippets = std::move(snippets);
    project.linearProjectID = "6F1C1B1E-3C5A-4B8E-9D6F-0A1B2C3D4E5F";
    project.sentryProject = "acme/web";
    project.sentryConnected = true;
}

const Workspace& largeWorkspace() {
    static const Workspace workspace = [] {
        Workspace built(WorkspaceProject("Project 0", "", "", "", false));
        built.updateSelected([](WorkspaceProject& project) { fillNearLimits(project, 0); });
        for (int i = 1; i < 100; ++i) {
            built.add("Project " + std::to_string(i));
            built.updateSelected([i](WorkspaceProject& project) { fillNearLimits(project, i); });
        }
        return built;
    }();
    return workspace;
}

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
