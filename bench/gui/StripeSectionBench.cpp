// The Stripe section rebuilt after a refresh: 90 days of net and MRR points in two currencies,
// as the pure builder alone and as the view updating its widgets in place (goal: within a frame).

#include "gui/pages/integrations/sections/StripeSectionPresenter.h"
#include "gui/pages/integrations/sections/StripeSectionView.h"

#include "SectionRefreshBench.h"

#include <benchmark/benchmark.h>

namespace quillbrook {
namespace {

// Each refresh moves the latest day's figures, as a new read does.
StripeSnapshot ninetyDaysInTwoCurrencies(int generation = 0) {
    const Date end = dateFromUnixSeconds(1'717'200'000.0);
    StripeSnapshot snapshot;
    snapshot.start = end - Seconds(90 * 86400.0);
    snapshot.end = end;
    snapshot.newCustomers = 42;
    snapshot.recurring = std::vector<RecurringRevenue>{{"EUR", 129'900, 31}, {"USD", 489'000, 97}};
    for (const char* currency : {"EUR", "USD"}) {
        snapshot.totals.push_back({currency, 1'250'000 + generation * 500, -25'000, 36'000,
                                   1'189'000 + generation * 500, 311 + generation});
        for (int day = 0; day < 90; ++day) {
            const Date date = snapshot.start + Seconds(day * 86400.0);
            snapshot.daily.push_back(
                {date, currency,
                 (day % 7 == 3 ? -1'500 : 14'000) + day * 37 + (day == 89 ? generation * 500 : 0)});
            snapshot.recurringHistory.push_back({date, currency, 100'000 + day * 411, 20 + day / 3});
        }
    }
    return snapshot;
}

const SectionContext kContext{"en", "en", dateFromUnixSeconds(1'717'200'000.0), {}, {}};

void BM_StripeSectionBuild(benchmark::State& state) {
    const StripeSnapshot snapshot = ninetyDaysInTwoCurrencies();
    for (auto _ : state)
        benchmark::DoNotOptimize(StripeSectionPresenter::build(snapshot, kContext));
}
BENCHMARK(BM_StripeSectionBuild)->Unit(benchmark::kMillisecond);

void BM_StripeSectionRefresh(benchmark::State& state, bool painted) {
    StripeSectionView view;
    section_bench::refreshSection(state, view, IntegrationData(ninetyDaysInTwoCurrencies(0)),
                                  IntegrationData(ninetyDaysInTwoCurrencies(1)), kContext, painted);
}
// Only the widgets updated; and the section laid out on screen and painted whole.
BENCHMARK_CAPTURE(BM_StripeSectionRefresh, widgets, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StripeSectionRefresh, painted, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillbrook
