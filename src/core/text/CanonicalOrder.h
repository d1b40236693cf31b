#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// The canonical composition (NFC) of UTF-8 text: canonically equivalent texts ("é" precomposed,
// or "e" followed by a combining accent) get the same bytes. Malformed bytes become U+FFFD.
std::string canonicalForm(std::string_view utf8);

// Orders texts by Unicode scalar values after canonical composition: no locale rules, capital
// letters before small letters. Canonically equivalent texts compare equal.
bool canonicallyLess(std::string_view a, std::string_view b);

} // namespace quillbrook
