#pragma once

#include "app/platform/BackgroundExecutor.h"

#include <QThreadPool>

#include <memory>

namespace quillbrook {

// Jobs on a thread pool of the application's own (never Qt's global pool, so no other library's
// work delays a refresh and shutting down waits for exactly our jobs). With one thread it is a
// serial worker: jobs run one at a time, in the order they were posted.
class ThreadPoolExecutor : public BackgroundExecutor {
public:
    explicit ThreadPoolExecutor(int maxThreads);
    // Waits for the jobs already running or queued.
    ~ThreadPoolExecutor() override;

    ThreadPoolExecutor(const ThreadPoolExecutor&) = delete;
    ThreadPoolExecutor& operator=(const ThreadPoolExecutor&) = delete;

    void post(std::function<void()> job) override;
    void drain() override { waitForDone(); }
    // Waits until every posted job has finished; false when `milliseconds` passed first (-1: no limit).
    bool waitForDone(int milliseconds = -1);

private:
    QThreadPool m_pool;
};

} // namespace quillbrook
