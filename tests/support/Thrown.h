#pragma once

#include <optional>
#include <utility>

namespace quillbrook::test {

// Runs `action` and returns the exception of type E it threw, or nothing when it returned
// normally. Other exceptions pass through, so a wrong kind of failure still fails the test.
template <typename E, typename F> std::optional<E> thrown(F&& action) {
    try {
        std::forward<F>(action)();
    } catch (const E& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace quillbrook::test
