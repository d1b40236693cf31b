/*
 * Runs delayed callbacks without real waiting. Due times count from construction in m_elapsed, and
 * m_now moves by the same steps. Nothing runs inside schedule, even with a zero delay; advance
 * does all the work.
 */
#pragma once

#include "app/platform/Scheduler.h"
#include "core/base/Date.h"

#include <map>
#include <utility>

namespace quillbrook::test {

// A scheduler driven by hand, together with a wall clock that moves with it.
class ManualScheduler : public Scheduler {
public:
    explicit ManualScheduler(Date start = dateFromUnixSeconds(1'700'000'000)) : m_now(start) {}

    Handle schedule(double seconds, std::function<void()> callback) override {
        const Handle handle = m_next++;
        m_pending.emplace(handle, Entry{m_elapsed + seconds, std::move(callback)});
        return handle;
    }
    void cancel(Handle handle) override { m_pending.erase(handle); }

    // Moves time forward, running every callback that falls due on the way, in time order.
    void advance(double seconds) {
        const double target = m_elapsed + seconds;
        for (;;) {
            auto due = m_pending.end();
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                // The tolerance absorbs rounding: ten advances of 0.1 add up to just under 1, yet
                // still run a callback due at 1. The strict comparison lets equal times run in
                // scheduling order.
                if (it->second.at <= target + 1e-9 &&
                    (due == m_pending.end() || it->second.at < due->second.at))
                    due = it;
            }
            if (due == m_pending.end())
                break;
            m_now = m_now + Seconds(due->second.at - m_elapsed);
            m_elapsed = due->second.at;
            // Moved out and erased first, so the callback may schedule or cancel freely. The
            // search then restarts and finds new entries due before target.
            auto callback = std::move(due->second.callback);
            m_pending.erase(due);
            callback();
        }
        m_now = m_now + Seconds(target - m_elapsed);
        m_elapsed = target;
    }

    Date now() const { return m_now; }
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    struct Entry {
        double at;
        std::function<void()> callback;
    };
    Date m_now;
    double m_elapsed = 0;
    Handle m_next = 1;
    std::map<Handle, Entry> m_pending;
};

} // namespace quillbrook::test
