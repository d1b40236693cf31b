// The deployments page with 400 deployments (ten linked Vercel projects of 40 each): the
// presenter alone, the first paint of the list, and a refresh in which five rows changed, drawn
// in place (goal: within a frame, 16 ms). Then the live view's memory: the process's resident
// memory (and that of the web engine's helper processes) before a site is shown, while it is
// open and after it closed.
//
// Run the live view's figures under an X server: scripts/headless build/release/bench/quillbrook_gui_bench
//   --benchmark_filter=LiveView (QT_QPA_PLATFORM=xcb).

#include "gui/design/PageFrame.h"
#include "gui/pages/deployments/DeploymentLiveView.h"
#include "gui/pages/deployments/DeploymentsPresenter.h"
#include "gui/pages/deployments/DeploymentsView.h"
#include "gui/pages/deployments/EmbeddedSiteLoader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace quillbrook {
namespace deployments_page_bench {

constexpr double kNow = 1'797'262'200;

VercelSnapshot fourHundred(int generation) {
    VercelSnapshot snapshot;
    const char* states[] = {"READY", "READY", "READY", "ERROR", "BUILDING", "CANCELED"};
    for (int index = 0; index < 400; ++index) {
        Deployment deployment;
        deployment.uid = "dpl_" + std::to_string(100000 + index);
        deployment.name = "acme-web-" + std::to_string(index % 10);
        deployment.url = deployment.name + "-" + deployment.uid + ".vercel.app";
        // Every refresh moves five deployments on to their next state.
        const int step = index % 80 == 0 ? generation : 0;
        deployment.readyState = states[(index + step) % 6];
        deployment.target = index % 3 == 0 ? std::optional<std::string>("production") : std::nullopt;
        deployment.created = (kNow - index * 420.0) * 1000;
        deployment.buildingAt = deployment.created;
        deployment.ready = deployment.created + 40'000 + index;
        deployment.inspectorUrl = "https://vercel.com/acme/" + deployment.name + "/" + deployment.uid;
        deployment.meta = std::map<std::string, std::string>{
            {"githubCommitRef", "feature/branch-" + std::to_string(index)}};
        snapshot.deployments.push_back(std::move(deployment));
    }
    snapshot.fetchedAt = dateFromUnixSeconds(kNow);
    return snapshot;
}

DeploymentsPresenter::State stateOf(const VercelSnapshot& snapshot) {
    DeploymentsPresenter::State state;
    state.language = "en";
    state.locale = "en_US";
    state.timeZoneId = "UTC";
    state.hasVercel = true;
    state.vercelProjectCount = 10;
    state.snapshot = &snapshot;
    state.canRefresh = true;
    state.refreshStatus = "Next check at 3:40 PM · selected project only";
    return state;
}

void BM_DeploymentsPresent400(benchmark::State& state) {
    const VercelSnapshot snapshot = fourHundred(0);
    const DeploymentsPresenter::State pageState = stateOf(snapshot);
    for (auto _ : state)
        benchmark::DoNotOptimize(DeploymentsPresenter::present(pageState));
}
BENCHMARK(BM_DeploymentsPresent400)->Unit(benchmark::kMillisecond);

// The panel's content: the page in its scrolling frame, at the regular panel's size.
constexpr int kWidth = 760;
constexpr int kHeight = 520;

// From nothing to the list painted: the page made in its frame, rendered, laid out and drawn once.
void BM_DeploymentsFirstPaint400(benchmark::State& state) {
    const VercelSnapshot snapshot = fourHundred(0);
    const DeploymentsPresenter::State pageState = stateOf(snapshot);
    for (auto _ : state) {
        PageFrame frame;
        frame.setAttribute(Qt::WA_DontShowOnScreen);
        auto* view = new DeploymentsView({}, {});
        view->render(DeploymentsPresenter::present(pageState));
        frame.setContent(view);
        frame.resize(kWidth, kHeight);
        frame.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.grab());
    }
}
BENCHMARK(BM_DeploymentsFirstPaint400)->Unit(benchmark::kMillisecond);

// A refresh in which five of the 400 rows changed: presented, rendered in place and painted.
void BM_DeploymentsRefresh400(benchmark::State& state) {
    const VercelSnapshot first = fourHundred(0);
    const VercelSnapshot second = fourHundred(1);
    PageFrame frame;
    frame.setAttribute(Qt::WA_DontShowOnScreen);
    auto* view = new DeploymentsView({}, {});
    view->render(DeploymentsPresenter::present(stateOf(first)));
    frame.setContent(view);
    frame.resize(kWidth, kHeight);
    frame.show();
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        view->render(DeploymentsPresenter::present(stateOf(flip ? first : second)));
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.grab());
        flip = !flip;
    }
}
BENCHMARK(BM_DeploymentsRefresh400)->Unit(benchmark::kMillisecond);

// Resident memory in MB of this process and of its child processes (the web engine's helpers).
double residentMegabytes(bool children) {
    const auto rssOf = [](const QString& pid) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0.0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        return 0.0;
    };
    const QString self = QString::number(QCoreApplication::applicationPid());
    if (!children)
        return rssOf(self);
    double total = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == self.toUtf8())
            total += rssOf(entry);
    }
    return total;
}

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// One pass: the live view with the real web engine on a blank page, kept open for three seconds.
void BM_LiveViewMemory(benchmark::State& state) {
    for (auto _ : state) {
        settle(500);
        const double before = residentMegabytes(false);
        auto* live = new DeploymentLiveView({});
        live->setAttribute(Qt::WA_DontShowOnScreen);
        live->resize(kWidth, kHeight);
        live->show();
        DeploymentLivePresenter::View view;
        view.kind = DeploymentLivePresenter::Kind::site;
        view.entries = {{"dpl_1", "Production · main"}};
        view.chosen = "dpl_1";
        view.address = "about:blank";
        live->render(view);
        settle(3000);
        state.counters["engine_loaded"] = EmbeddedSiteLoader::isLoaded() ? 1 : 0;
        state.counters["rss_before_MB"] = before;
        state.counters["rss_open_MB"] = residentMegabytes(false);
        state.counters["helpers_open_MB"] = residentMegabytes(true);
        delete live;
        settle(3000);
        state.counters["rss_closed_MB"] = residentMegabytes(false);
        state.counters["helpers_closed_MB"] = residentMegabytes(true);
    }
}
BENCHMARK(BM_LiveViewMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace deployments_page_bench
} // namespace quillbrook
