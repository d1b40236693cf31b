#include "core/base/Text.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(TextTest, TrimsUnicodeWhitespaceAtBothEndsOnly) {
    EXPECT_EQ(trimWhitespace("  a b \t\n"), "a b");
    EXPECT_EQ(trimWhitespace("\xC2\xA0" "abc" "\xE2\x80\xA8"), "abc"); // U+00A0 … U+2028
    EXPECT_EQ(trimWhitespace("\xC2\x85x\r"), "x");                        // U+0085
    EXPECT_EQ(trimWhitespace(" \n "), "");
    EXPECT_EQ(trimWhitespace("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(TextTest, FindsWhitespaceAnywhere) {
    EXPECT_FALSE(containsWhitespace("abc_DEF-123"));
    EXPECT_TRUE(containsWhitespace("abc\n"));
    EXPECT_TRUE(containsWhitespace("a\xE2\x80\xA9" "b")); // U+2029
    EXPECT_FALSE(containsWhitespace(""));
}

TEST(TextTest, CountsAndCutsUserPerceivedCharacters) {
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // one emoji
    const std::string accented = "e\xCC\x81";                                                          // e + combining acute
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("abc"), 3u);
    EXPECT_EQ(characterCount(family + accented + "x"), 3u);
    EXPECT_EQ(characterPrefix(family + accented + "x", 2), family + accented);
    EXPECT_EQ(characterPrefix("abc", 5), "abc");
    EXPECT_EQ(characterPrefix("abc", 0), "");
}

} // namespace
} // namespace quillbrook
