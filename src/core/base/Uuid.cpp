/*
 * Creates, reads and writes UUIDs as 16 bytes in text order, and hashes them for unordered
 * containers. Reading and writing place the dashes at matching points, so written text reads back
 * as the same value.
 */
#include "core/base/Uuid.h"

#include "core/base/Hex.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace quillbrook {
namespace uuid_detail {

constexpr std::size_t kUuidTextLength = 36;

bool uuidDashAt(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

} // namespace uuid_detail

Uuid Uuid::random() {
    Bytes bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("The system's secure random source is unavailable.");
    // Replaces only the high four bits: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    // Replaces only the top two bits: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != uuid_detail::kUuidTextLength)
        return std::nullopt;
    Bytes bytes{};
    std::size_t byteIndex = 0;
    // The fixed length and the even-sized digit groups keep `i + 1` inside the text; 36 characters
    // less 4 dashes fill exactly 16 bytes.
    for (std::size_t i = 0; i < text.size();) {
        if (uuid_detail::uuidDashAt(i)) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = hexDigitValue(text[i]);
        const int low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byteIndex++] = static_cast<std::uint8_t>(high << 4 | low);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::text() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(uuid_detail::kUuidTextLength);
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kDigits[m_bytes[i] >> 4]);
        text.push_back(kDigits[m_bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace quillbrook

std::size_t std::hash<quillbrook::Uuid>::operator()(const quillbrook::Uuid& uuid) const noexcept {
    // The bytes are random already; fold them into one word.
    std::size_t value = 0;
    // Multiplying before each addition makes byte order count; overflow of the unsigned value
    // simply wraps.
    for (const std::uint8_t byte : uuid.bytes())
        value = value * 131 + byte;
    return value;
}
