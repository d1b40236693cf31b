#pragma once

#include <cstdint>

namespace quillbrook {

// Money is held as 64-bit integers in the minor unit of one currency. Sums are checked:
// a result outside the 64-bit signed range throws IntegrationError `overflow` instead of
// wrapping around into a figure with the wrong sign.
std::int64_t addMinorUnits(std::int64_t a, std::int64_t b);

} // namespace quillbrook
