#pragma once

#include "app/platform/BackgroundExecutor.h"

#include <deque>
#include <functional>
#include <utility>

namespace quillbrook::test {

// Keeps every job until the test releases it, as a worker stuck on an unlock prompt would: a
// test can put a user action between a request and its answer. Jobs run on the caller's thread,
// in the order they were posted.
class HeldExecutor : public BackgroundExecutor {
public:
    void post(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }

    // Runs the oldest held job; false when none is held.
    bool releaseOne() { return release(false); }
    // Runs the newest held job, as an answer that overtakes those asked before it; false when
    // none is held.
    bool releaseNewest() { return release(true); }
    // Runs every held job, also those posted while they run.
    void releaseAll() {
        while (releaseOne()) {
        }
    }
    std::size_t held() const { return m_jobs.size(); }

private:
    bool release(bool newest) {
        if (m_jobs.empty())
            return false;
        std::function<void()> job = std::move(newest ? m_jobs.back() : m_jobs.front());
        if (newest)
            m_jobs.pop_back();
        else
            m_jobs.pop_front();
        job();
        return true;
    }

    std::deque<std::function<void()>> m_jobs;
};

} // namespace quillbrook::test
