#pragma once

#include <cstddef>
#include <functional>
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

// Calls `visit(end)` with the byte offset at which each character of the text ends, in order,
// while it returns true. False when the text library cannot split the text.
bool forEachGraphemeEnd(std::string_view utf8, const std::function<bool(std::size_t end)>& visit);

// Whether a character ends at byte `offset` of the text (true at its start and its end). Not to be
// called from inside a visit of `forEachGraphemeEnd`, which uses the same splitter.
bool isGraphemeBoundary(std::string_view utf8, std::size_t offset);

} // namespace quillbrook
