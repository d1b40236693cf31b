#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillbrook {

// Text measures over UTF-8. A "character" is a user-perceived character (an extended grapheme
// cluster), so an accented letter written as two code points counts once. Invalid UTF-8 bytes
// count as one character each.

std::size_t characterCount(std::string_view text);

// The first `count` characters (all of the text when it has fewer).
std::string characterPrefix(std::string_view text, std::size_t count);

// The line-break scalars a single-line name may not hold: U+000A…U+000D, U+0085, U+2028, U+2029.
bool isLineBreakScalar(char32_t scalar);
bool containsLineBreak(std::string_view text);
std::string removingLineBreaks(std::string_view text);

// Trims Unicode white space and line breaks from both ends.
std::string trimmingWhitespaceAndNewlines(std::string_view text);
// Trims Unicode white space that is not a line break (spaces, tabs) from both ends.
std::string trimmingWhitespace(std::string_view text);

// True when the two texts are equal ignoring case under the given locale ("tr", "en_US", …);
// an empty locale means the user's current one. Canonically equivalent spellings are equal.
bool equalIgnoringCase(std::string_view a, std::string_view b, const std::string& localeId = {});

} // namespace quillbrook
