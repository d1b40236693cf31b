#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Number of user-perceived characters (extended grapheme clusters) in UTF-8 text: "é" written
// as e + combining accent counts once, and so does a flag or a family emoji. Malformed bytes
// count one character each.
std::size_t graphemeCount(std::string_view utf8);

// The first `count` user-perceived characters of UTF-8 text, bytes unchanged; the whole text
// when it is shorter. A character is never split.
std::string graphemePrefix(std::string_view utf8, std::size_t count);

// The user-perceived characters of UTF-8 text in order, each a view into `utf8`; one byte each
// when the text library cannot split the text.
std::vector<std::string_view> graphemes(std::string_view utf8);

} // namespace quillbrook
