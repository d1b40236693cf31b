#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillbrook {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// One scalar read from UTF-8: its value, or -1 for a malformed byte (read alone), and its bytes.
struct Utf8Scalar {
    std::int32_t value;
    std::size_t length;
};

// The scalar that starts at `offset`, which must lie inside the text.
Utf8Scalar scalarAt(std::string_view utf8, std::size_t offset);

// True when the eight bytes from `offset` are all ASCII (each one scalar and one UTF-16 unit);
// false when fewer than eight bytes are left. Long texts are walked eight bytes at a time with it.
bool isAsciiWord(std::string_view utf8, std::size_t offset);

// The length of the text in UTF-16 code units (the positions of a Qt string): one per scalar, two
// for a scalar past U+FFFF; a malformed byte counts one, as the U+FFFD that replaces it.
std::size_t utf16Length(std::string_view utf8);

// Calls `visit(value, bytes)` for every scalar of the text in order; a malformed byte is visited
// alone with the value -1.
template <typename Visit> void forEachScalar(std::string_view utf8, Visit visit) {
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Utf8Scalar scalar = scalarAt(utf8, offset);
        visit(scalar.value, utf8.substr(offset, scalar.length));
        offset += scalar.length;
    }
}
// The bytes as well-formed UTF-8: each malformed sequence becomes one U+FFFD, the rest is
// unchanged. Text rules (line breaks, one-line names) work on this form, so bytes left beside
// each other by a removal can never join into a character of their own.
std::string validUtf8(std::string_view bytes);

} // namespace quillbrook
