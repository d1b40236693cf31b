#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook::test {

// The bound of a sentence of ours that holds texts from outside: a provider text is shown cut to
// 200 characters of at most 32 bytes each, and a sentence may hold two of them with a few words of
// its own (or the same bytes spread over more, shorter pieces).
inline constexpr std::size_t kSentenceBytes = 2 * 200 * 32 + 256;

// What is wrong with `sentence`, a text of ours that holds texts from outside, one fault a line;
// empty when nothing is. It must stay within `bound` bytes, keep every character within the marks
// limit, be one line, close every directional embedding, override and isolate it opens (and
// close nothing it did not open), hold no right-to-left letter, Arabic number, embedding or
// override outside an isolate (so nothing of the outside text can change the direction of ours),
// and hold `ownWords`, our own parts of it, in this order, each outside every scope an outside
// text opened.
std::string sentenceFaults(std::string_view sentence, const std::vector<std::string>& ownWords,
                           std::size_t bound = kSentenceBytes);

} // namespace quillbrook::test
