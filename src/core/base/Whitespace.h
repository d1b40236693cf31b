#pragma once

#include <string_view>

namespace quillbrook {

// The UTF-8 text without Unicode white space and line breaks at either end; inner characters stay.
// Bytes that are not valid UTF-8 end the trimming on their side.
std::string_view trimWhitespaceAndNewlines(std::string_view text);

} // namespace quillbrook
