#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// A 128-bit identifier. Its text is the canonical 36-character form (8-4-4-4-12 hexadecimal
// digits), written in upper case and read in either case.
class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil identifier (all zero bits).
    constexpr Uuid() = default;
    constexpr explicit Uuid(const Bytes& bytes) : m_bytes(bytes) {}

    // A random version-4 identifier from the system's secure random source.
    static Uuid random();

    // Nothing unless the text is exactly the canonical form; hexadecimal digits in either case.
    static std::optional<Uuid> parse(std::string_view text);

    // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    std::string text() const;

    const Bytes& bytes() const { return m_bytes; }

    friend bool operator==(const Uuid&, const Uuid&) = default;
    friend auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    Bytes m_bytes{};
};

} // namespace quillbrook

template <> struct std::hash<quillbrook::Uuid> {
    std::size_t operator()(const quillbrook::Uuid& uuid) const noexcept;
};
