#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// Removes Unicode white space and line breaks (blanks, tabs, U+000A…U+000D, U+0085, U+00A0,
// U+2028, U+2029 and the other spaces) from both ends of UTF-8 text; inner text is unchanged.
std::string trimWhitespace(std::string_view utf8);

} // namespace quillbrook
