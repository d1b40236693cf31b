#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillbrook {

// Removes Unicode white space and line breaks (blanks, tabs, U+000A…U+000D, U+0085, U+00A0,
// U+2028, U+2029 and the other spaces) from both ends of UTF-8 text; inner text is unchanged.
std::string trimWhitespace(std::string_view utf8);

// Removes Unicode white space that is not a line break (blanks, tabs, U+00A0 and the other
// spaces) from both ends; line breaks at the ends stay.
std::string trimSpacesAndTabs(std::string_view utf8);

// True when the text holds Unicode white space or a line break anywhere (malformed bytes are
// neither).
bool containsWhitespace(std::string_view utf8);

// The line-break scalars a one-line text may not hold: U+000A…U+000D, U+0085, U+2028, U+2029.
bool isLineBreakScalar(char32_t scalar);
bool containsLineBreak(std::string_view utf8);
// The text without any line-break scalar (so a CR LF pair goes as a whole), as well-formed
// UTF-8: malformed bytes become U+FFFD first, so no new line break can form where one was taken out.
std::string removeLineBreaks(std::string_view utf8);
// The rule of every one-line text: well-formed UTF-8 without a line break.
bool isOneLine(std::string_view utf8);

// The one form in which a text from outside (a provider's name, branch, culprit, status word; a
// note's preview) is drawn, logged or put into a sentence of ours: its first line that is not
// empty (a CR LF pair is one break), without the spaces and tabs around it, every other control
// character shown as U+FFFD, cut to `maxCharacters` characters and to
// `maxCharacters * kExcerptBytesPerCharacter` bytes, each character to the marks limit
// (`MarkLimit`), and its direction kept to itself (`bidiIsolated`: a right-to-left text or one
// holding directional formatting comes back balanced and isolated, which adds two characters
// and a closer for each formatting character it left open). One pass over the text, and what is
// shown stays small and quick to draw however long the text is, even one character carrying a
// megabyte of marks. A sentence gates each such piece alone, never the composed line, so no
// piece can turn our words beside it around.
inline constexpr std::size_t kExcerptBytesPerCharacter = 32;
std::string firstLineExcerpt(std::string_view utf8, std::size_t maxCharacters);

} // namespace quillbrook
