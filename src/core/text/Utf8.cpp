#include "core/text/Utf8.h"

#include <unicode/utf8.h>

namespace quillbrook {

bool isValidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int64_t>(bytes.size());
    for (int64_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(data, offset, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

Utf8Scalar scalarAt(std::string_view utf8, std::size_t offset) {
    const auto* data = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int64_t>(utf8.size());
    auto next = static_cast<int64_t>(offset);
    UChar32 c = 0;
    U8_NEXT(data, next, length, c);
    return {c, static_cast<std::size_t>(next) - offset};
}

} // namespace quillbrook
