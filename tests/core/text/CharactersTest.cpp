/*
 * Checks text handling that works on characters as a reader sees them, not on bytes or code
 * points: counting, cutting, trimming, removing line breaks and comparing without case. Most
 * inputs are built so that a count of bytes or code points would give another result.
 */
#include "core/text/Characters.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(CharactersTest, CountsUserPerceivedCharacters) {
    // Malformed UTF-8 is counted and not rejected, each bad byte as one character.
    const struct {
        const char* text;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"Acme", 4},
        {"a\r\nb", 3},                              // CR LF is one character
        {"caf\u00E9", 4},                           // precomposed é
        {"cafe\u0301", 4},                          // e + combining acute
        {"\U0001F1EA\U0001F1F8", 1},                // flag: two regional indicators
        {"\U0001F469\u200D\U0001F4BB", 1},          // emoji ZWJ sequence
        {"\U0001F44D\U0001F3FD", 1},                // emoji with skin tone
        {"\xFF\xFE", 2},                            // invalid bytes count one each
        {"\u65E5\u672C", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(characterCount(c.text), c.count) << c.text;
}

TEST(CharactersTest, PrefixKeepsWholeCharacters) {
    EXPECT_EQ(characterPrefix("Acme", 2), "Ac");
    EXPECT_EQ(characterPrefix("Acme", 10), "Acme");
    EXPECT_EQ(characterPrefix("Acme", 0), "");
    // Two characters here are four code points; cutting by code points would keep only the first
    // é.
    EXPECT_EQ(characterPrefix("e\u0301e\u0301e\u0301", 2), "e\u0301e\u0301");
    EXPECT_EQ(characterPrefix("\U0001F1EA\U0001F1F8\U0001F1EB\U0001F1F7", 1), "\U0001F1EA\U0001F1F8");
}

TEST(CharactersTest, TrimsWhiteSpaceWithOrWithoutLineBreaks) {
    // No-break and ideographic spaces are trimmed as well, but the space inside "Acme Co" stays.
    EXPECT_EQ(trimmingWhitespaceAndNewlines(" \t\u00A0\u3000Acme Co\n\r\u2028\u0085 "), "Acme Co");
    EXPECT_EQ(trimmingWhitespaceAndNewlines(" \n "), "");
    EXPECT_EQ(trimmingWhitespace(" \t\u00A0name\u2003 "), "name");
    // A line break is not white space for this variant, so it stays and trimming stops at it.
    EXPECT_EQ(trimmingWhitespace(" name\n"), "name\n");
    EXPECT_EQ(trimmingWhitespace("\u2029name"), "\u2029name");
}

TEST(CharactersTest, FindsAndRemovesLineBreaks) {
    for (const char* text : {"a\nb", "a\rb", "a\vb", "a\fb", "a\u0085b", "a\u2028b", "a\u2029b"}) {
        EXPECT_TRUE(containsLineBreak(text)) << text;
        EXPECT_EQ(removingLineBreaks(text), "ab") << text;
    }
    EXPECT_FALSE(containsLineBreak("a\tb c\u00A0d"));
    // CR and LF both go, although together they count as one character.
    EXPECT_EQ(removingLineBreaks("a\r\nb c"), "ab c");
}

TEST(CharactersTest, ComparesIgnoringCaseInALocale) {
    EXPECT_TRUE(equalIgnoringCase("Acme", "aCME", "en_US"));
    EXPECT_TRUE(equalIgnoringCase("CAF\u00C9", "cafe\u0301", "en_US"));
    EXPECT_TRUE(equalIgnoringCase("Stra\u00DFe", "STRASSE", "de_DE"));
    EXPECT_FALSE(equalIgnoringCase("Acme", "Acme ", "en_US"));
    EXPECT_FALSE(equalIgnoringCase("cafe", "caf\u00E9", "en_US"));
    // Dotted and dotless i pair up differently in Turkish.
    EXPECT_TRUE(equalIgnoringCase("\u0130stanbul", "istanbul", "tr"));
    EXPECT_FALSE(equalIgnoringCase("Istanbul", "istanbul", "tr"));
    EXPECT_TRUE(equalIgnoringCase("Istanbul", "istanbul", "en_US"));
}

} // namespace
} // namespace quillbrook
