// One frame of the mascot as the notch draws it 30 times a second: the state's tick and the blob
// drawn into the wing's 26-point strip at scale 2, and the same frame through the view.

#include "gui/mascot/BlobArt.h"
#include "gui/mascot/BlobState.h"
#include "gui/mascot/BlobView.h"

#include "app/mascot/MascotController.h"
#include "app/platform/Scheduler.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace quillbrook {
namespace {

class IdleScheduler : public Scheduler {
public:
    Handle schedule(double, std::function<void()>) override { return ++m_next; }
    void cancel(Handle) override {}

private:
    Handle m_next = 0;
};

void BM_BlobFrame(benchmark::State& state) {
    const auto mood = static_cast<MascotMood>(state.range(0));
    QImage image(240, 52, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    Date now = currentDate();
    BlobState blob(now);
    for (auto _ : state) {
        now += Seconds(1.0 / 30);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const double clock = blob.tick(now, mood, std::nullopt);
        painter.setTransform(BlobView::frameTransform(QSizeF(120, 26), 40), true);
        BlobArt::draw(painter, clock, blob.pose(), blob.look(), false, 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BlobFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_BlobViewFrame(benchmark::State& state) {
    IdleScheduler scheduler;
    Date now = currentDate();
    MascotController mascot(scheduler, [&now] { return now; });
    mascot.setMood(MascotMood::anxious);
    BlobView view(mascot, scheduler, [&now] { return now; });
    view.resize(120, 26);
    QImage image(240, 52, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        now += Seconds(1.0 / 30);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        view.drawFrame(painter, QSizeF(120, 26), now);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BlobViewFrame)->Unit(benchmark::kMicrosecond);

void BM_TrayImage(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BlobArt::templateImage());
}
BENCHMARK(BM_TrayImage)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quillbrook

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
