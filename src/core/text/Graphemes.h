#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillbrook {

// Number of user-perceived characters (extended grapheme clusters) in UTF-8 text: "é" written
// as e + combining accent counts once, and so does a flag or a family emoji. Malformed bytes
// count one character each.
std::size_t graphemeCount(std::string_view utf8);

// The first `count` user-perceived characters of UTF-8 text, bytes unchanged; the whole text
// when it is shorter. A character is never split.
std::string graphemePrefix(std::string_view utf8, std::size_t count);

} // namespace quillbrook
