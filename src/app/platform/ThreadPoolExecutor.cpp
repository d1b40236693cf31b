#include "app/platform/ThreadPoolExecutor.h"

#include <utility>

namespace quillbrook {

ThreadPoolExecutor::ThreadPoolExecutor(int maxThreads) {
    m_pool.setMaxThreadCount(maxThreads);
    // Idle threads end soon: the panel is idle almost all of the time.
    m_pool.setExpiryTimeout(10'000);
}

ThreadPoolExecutor::~ThreadPoolExecutor() {
    m_pool.waitForDone();
}

void ThreadPoolExecutor::post(std::function<void()> job) {
    m_pool.start(std::move(job));
}

bool ThreadPoolExecutor::waitForDone(int milliseconds) {
    return m_pool.waitForDone(milliseconds);
}

} // namespace quillbrook
