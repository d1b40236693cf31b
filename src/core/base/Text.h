#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillbrook {

// Text helpers for UTF-8 strings. "Characters" are user-perceived characters (extended
// grapheme clusters), the unit in which names, titles and scopes are limited.

// Removes Unicode white space and line breaks (spaces, tabs, U+000A…U+000D, U+0085, U+00A0,
// U+2028, U+2029, …) from both ends.
std::string trimWhitespace(std::string_view text);

// True when the text holds at least one Unicode white-space or line-break character.
bool containsWhitespace(std::string_view text);

// Number of user-perceived characters.
std::size_t characterCount(std::string_view text);

// The first `count` user-perceived characters, bytes unchanged.
std::string characterPrefix(std::string_view text, std::size_t count);

} // namespace quillbrook
