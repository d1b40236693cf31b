#pragma once

#include <cstddef>
#include <string_view>

namespace quillbrook {

// Number of user-perceived characters (extended grapheme clusters) in UTF-8 text: "é" written
// as e + combining accent counts once, and so does a flag or a family emoji. Malformed bytes
// count one character each.
std::size_t graphemeCount(std::string_view utf8);

} // namespace quillbrook
