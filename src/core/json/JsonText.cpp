/*
 * Appends strings and numbers to a buffer as JSON text, leaving what the buffer already holds in
 * place.
 */
#include "core/json/JsonText.h"

#include <charconv>
#include <cmath>

namespace quillbrook::json {

void appendString(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up are not taken for control characters and UTF-8
        // sequences pass through unchanged.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Copies the pending run of plain bytes in one go; for a"b that is a, then the escaped
        // quote, with b following after the loop.
        out.append(utf8, plainStart, i - plainStart);
        plainStart = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    out.append(utf8, plainStart, utf8.size() - plainStart);
    out.push_back('"');
}

void appendNumber(std::string& out, double value) {
    if (!std::isfinite(value))
        return;
    // The shortest round-trip form of a double takes at most 24 characters, so this always fits.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace quillbrook::json
