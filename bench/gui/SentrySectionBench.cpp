// The Sentry section rebuilt after a refresh with 100 unresolved issues: the pure builder alone,
// and the view updating its rows in place (goal: within a frame).

#include "gui/pages/integrations/sections/SentrySectionPresenter.h"
#include "gui/pages/integrations/sections/SentrySectionView.h"

#include "SectionRefreshBench.h"

#include <benchmark/benchmark.h>

namespace quillbrook {
namespace {

const Date kNow = dateFromUnixSeconds(1'717'416'000.0);

SentrySnapshot hundredIssues(int generation) {
    SentrySnapshot snapshot;
    for (int index = 0; index < 100; ++index) {
        SentryIssue issue;
        issue.id = std::to_string(4'400'000 + index);
        issue.shortId = "ACME-WEB-" + std::to_string(index);
        issue.title =
            "TypeError: Cannot read properties of undefined (reading 'total') #" + std::to_string(index);
        issue.culprit = "app/checkout/submit.ts in handleSubmit";
        issue.level = index % 3 == 0 ? "warning" : "error";
        // Every refresh changes the counts of a few issues.
        issue.count = std::to_string(index * 7 + (index % 10 == 0 ? generation : 0));
        issue.userCount = index % 4;
        issue.lastSeen = formatIso8601(kNow - Seconds(index * 180.0));
        issue.permalink = "https://acme.sentry.io/issues/" + issue.id + "/";
        snapshot.issues.push_back(std::move(issue));
    }
    snapshot.fetchedAt = kNow;
    return snapshot;
}

SectionContext context() {
    SectionContext result;
    result.locale = "en_US";
    result.language = "en";
    result.now = kNow;
    return result;
}

void BM_SentrySectionBuild(benchmark::State& state) {
    const SentrySnapshot snapshot = hundredIssues(0);
    const SectionContext sectionContext = context();
    for (auto _ : state)
        benchmark::DoNotOptimize(SentrySectionPresenter::build(snapshot, sectionContext));
}
BENCHMARK(BM_SentrySectionBuild)->Unit(benchmark::kMillisecond);

void BM_SentrySectionRefresh(benchmark::State& state, bool painted) {
    SentrySectionView view;
    section_bench::refreshSection(state, view, IntegrationData(hundredIssues(0)),
                                  IntegrationData(hundredIssues(1)), context(), painted);
}
// Only the widgets updated; and the section laid out on screen and painted whole.
BENCHMARK_CAPTURE(BM_SentrySectionRefresh, widgets, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SentrySectionRefresh, painted, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillbrook
