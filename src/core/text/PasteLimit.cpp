/*
 * Judges a paste from byte counts alone, without looking at the text.
 */
#include "core/text/PasteLimit.h"

#include <algorithm>

namespace quillbrook {

bool PasteLimit::passes(std::size_t limit, std::size_t current, std::size_t replaced, std::size_t pasted) {
    // The `min` keeps the unsigned subtraction from wrapping when `replaced` exceeds `current`.
    return pasted > limit || current - std::min(current, replaced) + pasted > limit;
}

} // namespace quillbrook
