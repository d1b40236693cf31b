#include "core/text/Utf8.h"

#include <unicode/utf8.h>

#include <cstring>

namespace quillbrook {

bool isAsciiWord(std::string_view utf8, std::size_t offset) {
    if (offset + 8 > utf8.size())
        return false;
    std::uint64_t word = 0;
    std::memcpy(&word, utf8.data() + offset, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

bool isValidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int64_t>(bytes.size());
    for (int64_t offset = 0; offset < length;) {
        if (isAsciiWord(bytes, static_cast<std::size_t>(offset))) {
            offset += 8;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(data, offset, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    if (!isValidUtf8(utf8)) {
        forEachScalar(utf8, [&units](std::int32_t c, std::string_view) { units += c > 0xFFFF ? 2 : 1; });
        return units;
    }
    // Every scalar has one leading byte; the four-byte forms need a surrogate pair.
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b & 0xC0) != 0x80)
            units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

Utf8Scalar scalarAt(std::string_view utf8, std::size_t offset) {
    const auto* data = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int64_t>(utf8.size());
    auto next = static_cast<int64_t>(offset);
    UChar32 c = 0;
    U8_NEXT(data, next, length, c);
    return {c, static_cast<std::size_t>(next) - offset};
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
