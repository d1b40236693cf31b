// The Stripe section rebuilt after a refresh: 90 days of net and MRR points in two currencies,
// as the pure builder alone and as the view updating its widgets in place (goal: within a frame).

#include "gui/pages/integrations/sections/StripeSectionPresenter.h"
#include "gui/pages/integrations/sections/StripeSectionView.h"

#include <QApplication>
#include <QImage>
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

void BM_StripeSectionRefresh(benchmark::State& state) {
    const IntegrationData first(ninetyDaysInTwoCurrencies(0));
    const IntegrationData second(ninetyDaysInTwoCurrencies(1));
    StripeSectionView view;
    view.resize(640, 900);
    view.showData(first, kContext);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        view.showData(flip ? second : first, kContext);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StripeSectionRefresh)->Unit(benchmark::kMillisecond);

// The same, drawn: the section laid out and painted whole after each refresh.
void BM_StripeSectionRefreshAndPaint(benchmark::State& state) {
    const IntegrationData first(ninetyDaysInTwoCurrencies(0));
    const IntegrationData second(ninetyDaysInTwoCurrencies(1));
    const SectionContext paintContext = kContext;
    StripeSectionView view;
    view.resize(640, 900);
    view.showData(first, paintContext);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        view.showData(flip ? second : first, paintContext);
        QApplication::processEvents();
        view.QWidget::render(&canvas);
    }
}
BENCHMARK(BM_StripeSectionRefreshAndPaint)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillbrook
