#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace quillbrook {

// Form checks shared by the integration clients. Keys are checked as pasted and never trimmed.

// True when the text holds a character that never belongs in a key and must never reach a
// request header: Unicode white space (blanks, tabs, line breaks, no-break and other spaces),
// a control character, or bytes that are not well-formed UTF-8.
bool containsWhitespaceOrControl(std::string_view text);

// True when the key begins with one of the prefixes (compared exactly), has at least
// `minimumLength` user-perceived characters in all, prefix included, and contains no white
// space or control character.
bool hasKeyForm(std::string_view key, std::initializer_list<std::string_view> prefixes,
                std::size_t minimumLength);

} // namespace quillbrook
