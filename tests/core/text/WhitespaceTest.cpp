#include "core/text/Graphemes.h"
#include "core/text/Whitespace.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(WhitespaceTest, TrimsUnicodeWhitespaceAtBothEndsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"  a b \t\n", "a b"},
        {"\xC2\xA0" "abc" "\xE2\x80\xA8", "abc"}, // U+00A0 … U+2028
        {"\xC2\x85x\r", "x"},                      // U+0085
        {" \n ", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xFF a", "\xFF a"}, // malformed bytes are kept, not trimmed
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(trimWhitespace(text), trimmed) << text;
}

TEST(WhitespaceTest, GraphemePrefixNeverSplitsACharacter) {
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    const std::string accented = "e\xCC\x81";
    EXPECT_EQ(graphemePrefix(family + accented + "x", 2), family + accented);
    EXPECT_EQ(graphemePrefix("abc", 5), "abc");
    EXPECT_EQ(graphemePrefix("abc", 0), "");
    EXPECT_EQ(graphemePrefix("", 3), "");
}

} // namespace
} // namespace quillbrook
