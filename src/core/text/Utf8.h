#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The bytes as well-formed UTF-8: each malformed sequence becomes one U+FFFD, the rest is
// unchanged. Text rules (line breaks, one-line names) work on this form, so bytes left beside
// each other by a removal can never join into a character of their own.
std::string validUtf8(std::string_view bytes);

} // namespace quillbrook
