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

std::string validUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes))
        return std::string(bytes);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int64_t>(bytes.size());
    std::string valid;
    valid.reserve(bytes.size() + 8);
    for (int64_t offset = 0; offset < length;) {
        const int64_t start = offset;
        UChar32 c = 0;
        U8_NEXT(data, offset, length, c);
        if (c < 0)
            valid += "\xEF\xBF\xBD";
        else
            valid.append(
                bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
    }
    return valid;
}

} // namespace quillbrook
