#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// True when the two UTF-8 texts are equal ignoring case under the given locale ("tr", "en_US",
// …); an empty locale means the user's current one. Canonically equivalent spellings (a
// precomposed "é" and e + combining accent) are equal; accents themselves are not ignored.
bool equalIgnoringCase(std::string_view a, std::string_view b, const std::string& localeId = {});
// True when `text` contains `part` ignoring case under the locale, with the same rules; an empty
// part is contained in every text.
bool containsIgnoringCase(std::string_view text, std::string_view part, const std::string& localeId = {});

} // namespace quillbrook
