#pragma once

#include <cstdint>
#include <limits>

namespace quillbrook {

// The nearest 64-bit value to an exact 128-bit sum: sums of provider counts are added exactly and
// shown at the limit when they do not fit, never wrapped.
inline std::int64_t saturatingInt64(__int128 total) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (total > kMax)
        return kMax;
    if (total < kMin)
        return kMin;
    return static_cast<std::int64_t>(total);
}

} // namespace quillbrook
