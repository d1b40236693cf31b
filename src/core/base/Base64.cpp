/*
 * Converts bytes to Base64 text and back by passing 24-bit groups between three bytes and four
 * characters. Encoding indexes the alphabet directly, and decoding uses a reverse table built from
 * it at compile time, so the two cannot disagree. Decoding fails as a whole on the first bad
 * character and never returns partial bytes.
 */
#include "core/base/Base64.h"

#include <array>
#include <cstdint>

namespace quillbrook {
namespace base64_detail {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet map to -1, and '=' is one of them, so the decoder needs no extra
// test for misplaced padding.
constexpr std::array<std::int8_t, 256> makeBase64Values() {
    std::array<std::int8_t, 256> values{};
    for (auto& value : values)
        value = -1;
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}

constexpr std::array<std::int8_t, 256> kBase64Values = makeBase64Values();

} // namespace base64_detail

std::string base64Encode(std::string_view bytes) {
    using namespace base64_detail;
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The cast through unsigned char matters where char is signed: a byte such as 0xFF would
        // otherwise spread its sign over the whole group.
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]))
                                        << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        text.push_back(kBase64Alphabet[group >> 18 & 0x3F]);
        text.push_back(kBase64Alphabet[group >> 12 & 0x3F]);
        text.push_back(kBase64Alphabet[group >> 6 & 0x3F]);
        text.push_back(kBase64Alphabet[group & 0x3F]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The single byte "M" (0x4D) gives the group 0x4D0000, whose top two sextets are 19 and
        // 16, so the text is "TQ==".
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        text.push_back(kBase64Alphabet[group >> 18 & 0x3F]);
        text.push_back(kBase64Alphabet[group >> 12 & 0x3F]);
        text.push_back(rest == 2 ? kBase64Alphabet[group >> 6 & 0x3F] : '=');
        text.push_back('=');
    }
    return text;
}

std::size_t base64DecodedSize(std::string_view text) {
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=')
        ++padding;
    // "TQ==" gives 4 / 4 * 3 = 3, less 2 for padding, so 1. The comparison below stops the
    // unsigned subtraction from wrapping on text such as "==".
    const std::size_t whole = text.size() / 4 * 3;
    return whole >= padding ? whole - padding : 0;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(base64DecodedSize(text));
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::size_t padding = 0;
        // Padding is recognised only in the last group; anywhere else '=' reaches the table and is
        // refused.
        if (last && text[i + 3] == '=')
            padding = text[i + 2] == '=' ? 2 : 1;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4 - padding; ++j) {
            const std::int8_t value = base64_detail::kBase64Values[static_cast<unsigned char>(text[i + j])];
            if (value < 0)
                return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        // Shifts a short group up to its full 24 bits, so the bytes sit where they do in a whole
        // one. "TR==" becomes 0x4D1000, whose low 16 bits are not zero, and is refused, while
        // "TQ==" passes.
        group <<= 6 * padding;
        // Bits that no output byte takes must be zero, so every byte string has one spelling.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0))
            return std::nullopt;
        bytes.push_back(static_cast<char>(group >> 16 & 0xFF));
        if (padding < 2)
            bytes.push_back(static_cast<char>(group >> 8 & 0xFF));
        if (padding < 1)
            bytes.push_back(static_cast<char>(group & 0xFF));
    }
    return bytes;
}

} // namespace quillbrook
