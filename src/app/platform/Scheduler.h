#pragma once

#include <cstdint>
#include <functional>

namespace quillbrook {

// Runs callbacks later on the GUI thread, measured on a monotonic clock. Tests use a manual one.
class Scheduler {
public:
    using Handle = std::uint64_t;

    virtual ~Scheduler() = default;
    // Runs `callback` once after `seconds`, never before the caller has returned.
    virtual Handle schedule(double seconds, std::function<void()> callback) = 0;
    // Forgets a callback that has not run yet; unknown handles are ignored.
    virtual void cancel(Handle handle) = 0;
};

} // namespace quillbrook
