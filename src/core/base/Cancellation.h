#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>

namespace quillbrook {

// Thrown by a blocking operation that noticed its token was cancelled.
class CancelledError : public std::runtime_error {
public:
    CancelledError() : std::runtime_error("The operation was cancelled.") {}
};

// A cheap, copyable handle on a shared "cancelled" flag. Copies observe the same flag;
// a default-constructed token owns a fresh flag that nobody else can cancel.
class CancellationToken {
public:
    CancellationToken() : m_flag(std::make_shared<std::atomic<bool>>(false)) {}

    void cancel() const { m_flag->store(true, std::memory_order_release); }
    bool isCancelled() const { return m_flag->load(std::memory_order_acquire); }

    // Throws CancelledError when the token has been cancelled.
    void throwIfCancelled() const {
        if (isCancelled())
            throw CancelledError();
    }

private:
    std::shared_ptr<std::atomic<bool>> m_flag;
};

} // namespace quillbrook
