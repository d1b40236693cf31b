#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillbrook::test {

// `letter` carrying `marks` combining acute accents (U+0301): one character, however many.
inline std::string withMarks(std::size_t marks, std::string_view letter = "e") {
    std::string text(letter);
    text.reserve(text.size() + 2 * marks);
    for (std::size_t i = 0; i < marks; ++i)
        text += "\u0301";
    return text;
}

// Zalgo as its generators make it: each letter with `marks` marks above, through and below it.
inline std::string zalgo(std::string_view letters, std::size_t marks) {
    static const char* const kMarks[] = {"\u0301", "\u0316", "\u0334", "\u0357",
                                         "\u0323", "\u036B", "\u0489"};
    std::string text;
    for (const char letter : letters) {
        text += letter;
        for (std::size_t i = 0; i < marks; ++i)
            text += kMarks[i % std::size(kMarks)];
    }
    return text;
}

} // namespace quillbrook::test
