#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// Characters that draw nothing: the default-ignorable code points (U+200B, U+FEFF, U+00AD, the
// joiners, variation selectors, tags, the Hangul fillers U+115F, U+1160, U+3164, U+FFA0 and their
// kin) take no room; blanks (white space, control characters, the blank Braille pattern U+2800)
// take room but show nothing.
bool isDefaultIgnorable(char32_t scalar);
bool isBlank(char32_t scalar);

// True when the UTF-8 text holds a character that draws something: neither default-ignorable nor
// blank. A malformed byte draws (as U+FFFD).
bool hasVisibleCharacter(std::string_view utf8);

// The text as it reads on screen, for telling whether two texts look the same: without
// default-ignorable code points and without blanks at either end. Inner blanks stay.
std::string visibleForm(std::string_view utf8);

} // namespace quillbrook
