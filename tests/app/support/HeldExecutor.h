#pragma once

#include "app/platform/BackgroundExecutor.h"

#include <cstddef>
#include <deque>
#include <utility>

namespace quillbrook::test {

// A serial worker whose jobs wait until the test releases them, one at a time and in the order
// they were posted, so a user action can land between a request and its answer. A released job
// runs in place; its result arrives when the test processes events. `drain` runs every waiting
// job, as a real worker finishes them before it returns.
class HeldExecutor : public BackgroundExecutor {
public:
    void post(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }
    void drain() override {
        while (release()) {
        }
    }

    // Runs the oldest waiting job; false when none waits.
    bool release() {
        if (m_jobs.empty())
            return false;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        job();
        return true;
    }
    std::size_t waiting() const { return m_jobs.size(); }

private:
    std::deque<std::function<void()>> m_jobs;
};

} // namespace quillbrook::test
