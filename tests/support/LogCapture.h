#pragma once

#include "core/log/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quillbrook::test {

// Collects every core log message while it lives, then puts the default sink back.
class LogCapture {
public:
    LogCapture() : m_state(std::make_shared<State>()) {
        setLogSink([state = m_state](const LogMessage& message) {
            std::lock_guard lock(state->mutex);
            state->messages.push_back(message);
        });
    }
    ~LogCapture() { setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogMessage> messages() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->messages;
    }
    // Every message's text, one per line.
    std::string text() const {
        std::string all;
        for (const LogMessage& message : messages())
            all += message.text + "\n";
        return all;
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<LogMessage> messages;
    };
    std::shared_ptr<State> m_state;
};

} // namespace quillbrook::test
