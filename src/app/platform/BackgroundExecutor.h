#pragma once

#include <functional>

namespace quillbrook {

// Where blocking work runs: a pool of the application's own threads, one serial worker, or, in
// tests, the caller's thread. Jobs must not touch GUI-thread objects; results go back to the GUI
// thread through `runInBackground` (Background.h).
class BackgroundExecutor {
public:
    virtual ~BackgroundExecutor() = default;
    // Runs `job` later on one of the executor's threads; jobs of a serial executor run one after
    // another in the order they were posted.
    virtual void post(std::function<void()> job) = 0;
    // Returns once every job posted so far has finished (an executor that runs jobs in place has
    // nothing to wait for).
    virtual void drain() {}
};

} // namespace quillbrook
