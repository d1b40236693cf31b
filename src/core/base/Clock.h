#pragma once

#include "core/base/Date.h"

#include <functional>
#include <utility>

namespace quillbrook {

// The present moment as a value that can be handed around, so tests can give one manual clock
// to everything that reads the time.
using Clock = std::function<Date()>;

// The given clock, or the system clock when it is empty.
inline Clock clockOrSystem(Clock clock) {
    return clock ? std::move(clock) : Clock(currentDate);
}

} // namespace quillbrook
