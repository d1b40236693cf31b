#pragma once

#include "core/base/Date.h"

#include <functional>
#include <memory>
#include <mutex>

namespace quillbrook::test {

// A clock that stands still until the test moves it. `function()` gives a callable that reads
// it and stays valid while any copy of it is alive, so it can be handed to the code under test.
class ManualClock {
public:
    explicit ManualClock(Date start = dateFromUnixSeconds(1'700'000'000.0))
        : m_state(std::make_shared<State>()) {
        m_state->now = start;
    }

    Date now() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->now;
    }
    void set(Date date) {
        std::lock_guard lock(m_state->mutex);
        m_state->now = date;
    }
    void advance(double seconds) {
        std::lock_guard lock(m_state->mutex);
        m_state->now += Seconds(seconds);
    }

    std::function<Date()> function() const {
        return [state = m_state] {
            std::lock_guard lock(state->mutex);
            return state->now;
        };
    }

private:
    struct State {
        std::mutex mutex;
        Date now;
    };
    std::shared_ptr<State> m_state;
};

} // namespace quillbrook::test
