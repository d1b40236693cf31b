/*
 * Runs work on a thread pool and checks that its result or exception comes back on the thread of
 * the test, or is dropped when the context object has been destroyed. The delivery goes through
 * Qt's event loop, so the tests have to process events while they wait.
 */
#include "app/platform/Background.h"
#include "app/platform/ThreadPoolExecutor.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <memory>
#include <stdexcept>
#include <string>

namespace quillbrook {
namespace {

// A plain sleep would block the very delivery the tests wait for. It gives up after five seconds
// and then returns the condition's last value.
template <typename Predicate> bool waitFor(Predicate predicate) {
    QElapsedTimer timer;
    timer.start();
    while (!predicate() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return predicate();
}

TEST(BackgroundTest, DeliversValuesAndErrorsOnTheGuiThread) {
    QObject context;
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    std::optional<int> value;
    ThreadPoolExecutor pool(2);
    runInBackground(
        &context, pool,
        [&workThread] {
            workThread = QThread::currentThread();
            return 42;
        },
        [&](Outcome<int> outcome) {
            doneThread = QThread::currentThread();
            value = outcome.get();
        });
    // `value` is set last, after both threads have been noted, so they can be read once it is
    // there.
    ASSERT_TRUE(waitFor([&] { return value.has_value(); }));
    EXPECT_EQ(*value, 42);
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_EQ(doneThread, QThread::currentThread());

    std::string message;
    runInBackground(
        &context, pool, []() -> void { throw std::runtime_error("bad key"); },
        [&](Outcome<std::monostate> outcome) {
            try {
                // get() throws the work's exception again, here on the receiving thread.
                outcome.get();
            } catch (const std::runtime_error& error) {
                message = error.what();
            }
        });
    ASSERT_TRUE(waitFor([&] { return !message.empty(); }));
    EXPECT_EQ(message, "bad key");
}

TEST(BackgroundTest, SkipsDeliveryWhenTheContextIsGone) {
    auto context = std::make_unique<QObject>();
    bool delivered = false;
    std::atomic<bool> finished = false;
    ThreadPoolExecutor pool(1);
    runInBackground(
        context.get(), pool, [&finished] { finished = true; },
        [&](Outcome<std::monostate>) { delivered = true; });
    context.reset();
    ASSERT_TRUE(waitFor([&] { return finished.load(); }));
    // With the pool finished, one more round of events would run a delivery that was still queued,
    // so `delivered` staying false means something.
    pool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

} // namespace
} // namespace quillbrook
