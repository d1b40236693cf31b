/*
 * Exercises the helpers that trim, search and shorten text by Unicode rules rather than by bytes.
 * The cases mix multi-byte spaces, joined emoji, combining marks and malformed bytes, because a
 * bytewise approach would go wrong on them. The last test brings the rules together in
 * firstLineExcerpt, which has to respect a character count, a byte bound, the marks limit and
 * balanced text direction at once.
 */
#include "core/text/Whitespace.h"

#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(WhitespaceTest, TrimsUnicodeWhitespaceAtBothEndsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"  a b \t\n", "a b"},
        {"\xC2\xA0"
         "abc"
         "\xE2\x80\xA8",
         "abc"},              // U+00A0 … U+2028
        {"\xC2\x85x\r", "x"}, // U+0085
        {" \n ", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xFF a", "\xFF a"}, // malformed bytes are kept, not trimmed
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(trimWhitespace(text), trimmed) << text;
}

TEST(WhitespaceTest, GraphemePrefixNeverSplitsACharacter) {
    // Three emoji joined by two U+200D joiners: 18 bytes and five code points, but one character
    // to the reader.
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    const std::string accented = "e\xCC\x81";
    // Two characters here are 21 bytes, 18 for the family and 3 for the letter with its accent. A
    // count larger than the text returns all of it.
    EXPECT_EQ(graphemePrefix(family + accented + "x", 2), family + accented);
    EXPECT_EQ(graphemePrefix("abc", 5), "abc");
    EXPECT_EQ(graphemePrefix("abc", 0), "");
    EXPECT_EQ(graphemePrefix("", 3), "");
}

} // namespace
} // namespace quillbrook

namespace quillbrook {
namespace {

TEST(WhitespaceTest, FindsWhitespaceAnywhere) {
    for (const char* text : {"a b", "a\tb", "a\nb", "a\u0085b", "a\u00a0b", "a\u2028b", "a\u3000b", " "})
        EXPECT_TRUE(containsWhitespace(text)) << text;
    // U+200B has zero width but is not whitespace in Unicode, and neither a control character nor
    // a malformed byte counts as whitespace.
    for (const char* text : {"", "ab", "a\u200bb", "a\x01b", "\xff"})
        EXPECT_FALSE(containsWhitespace(text)) << text;
}

TEST(WhitespaceTest, TrimsSpacesAndTabsButKeepsLineBreaks) {
    // Wide and no-break spaces are trimmed as well as ASCII ones, while a line feed or U+2029 at
    // an end stops the trimming.
    EXPECT_EQ(trimSpacesAndTabs(" \t\u00A0name\u2003 "), "name");
    EXPECT_EQ(trimSpacesAndTabs(" name\n"), "name\n");
    EXPECT_EQ(trimSpacesAndTabs("\u2029name"), "\u2029name");
    EXPECT_EQ(trimSpacesAndTabs("  "), "");
}

TEST(WhitespaceTest, FindsAndRemovesLineBreaks) {
    for (const char* text : {"a\nb", "a\rb", "a\vb", "a\fb", "a\u0085b", "a\u2028b", "a\u2029b"}) {
        EXPECT_TRUE(containsLineBreak(text)) << text;
        EXPECT_EQ(removeLineBreaks(text), "ab") << text;
    }
    EXPECT_FALSE(containsLineBreak("a\tb c\u00A0d\xFF"));
    // CR and LF are both taken out with nothing put in their place, and the malformed byte comes
    // back as U+FFFD.
    EXPECT_EQ(removeLineBreaks("a\r\nb c\xFF"), "ab c\uFFFD");
}

TEST(WhitespaceTest, LineBreakRulesWorkOnWellFormedTextOnly) {
    // The first two bytes of U+2028 and its last byte, kept apart by a line feed: taking the line
    // feed out of the raw bytes would join them into a new line break.
    const std::string split = "a\xE2\x80\n\xA8z";
    const std::string removed = removeLineBreaks(split);
    // The two pieces become replacement characters, one for the cut sequence and one for the stray
    // last byte, so they can no longer join up.
    EXPECT_EQ(removed, "a\uFFFD\uFFFDz");
    EXPECT_TRUE(isOneLine(removed));
    EXPECT_FALSE(containsLineBreak(removed));

    EXPECT_TRUE(isOneLine("caf\u00E9 \u00A0 ok"));
    EXPECT_FALSE(isOneLine("two\nlines"));
    // There is no line break here: malformed text is refused as a line in its own right.
    EXPECT_FALSE(isOneLine("raw \xFF byte"));
}

} // namespace
} // namespace quillbrook

namespace quillbrook {
namespace {

TEST(WhitespaceTest, AnExcerptIsBoundedInCharactersAndInBytes) {
    const std::string acute = "\xCC\x81"; // U+0301, a combining mark
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    std::string marks = "a";
    // Two bytes a mark, so the text is 1,000,001 bytes long yet still a single character.
    for (int i = 0; i < 500000; ++i)
        marks += acute;
    std::string families;
    for (int i = 0; i < 250; ++i)
        families += family;
    struct Case {
        const char* what;
        std::string text;
        std::size_t characters;
        std::string expected;
    };
    // The row cut at 4 counts both openers and two letters, dropping the c; the two closers are
    // added on top of that count. The control character row passes its length, 9, because the text
    // holds a NUL that would otherwise end it early.
    const Case cases[] = {
        {"short line", "  title\nsecond", 200, "title"},
        {"long line cut in characters", std::string(300, 'x'), 200, std::string(200, 'x')},
        // Bounded in bytes, the letter would still keep thousands of marks: it keeps the marks limit.
        {"one letter carrying a megabyte of marks", marks, 200,
         "a" +
             [&] {
                 std::string kept;
                 for (std::size_t i = 0; i < MarkLimit::marksPerCharacter; ++i)
                     kept += acute;
                 return kept;
             }()},
        {"joined emoji stay whole within the bound", families, 200,
         [&] {
             // 200 families of 18 bytes make 3,600 bytes, which must fit the byte bound so that
             // none is split or dropped.
             std::string kept;
             for (int i = 0; i < 200; ++i)
                 kept += family;
             return kept;
         }()},
        {"control characters shown as replacements", std::string("a\0b\x1b[31m\x1c", 9), 200,
         "a\uFFFDb\uFFFD[31m\uFFFD"},
        // A right-to-left name keeps its own direction and counts as one neutral character beside
        // ours; an override left open is closed, a closer of nothing dropped.
        {"a right-to-left name isolated", "\u05d7\u05e0\u05d5\u05ea \u05e1\u05e4\u05e8\u05d9\u05dd", 200,
         "\u2068\u05d7\u05e0\u05d5\u05ea \u05e1\u05e4\u05e8\u05d9\u05dd\u2069"},
        {"an override left open closed and isolated", "\u202Eexe.txt", 200,
         "\u2068\u202Eexe.txt\u202C\u2069"},
        {"isolates left open closed within the cut", "\u2067\u2067\u05d0bc", 4,
         "\u2067\u2067\u05d0b\u2069\u2069"},
        {"closers of nothing dropped", "a\u2069b\u202Cc", 200, "abc"},
        {"a text already isolated as it is", "\u2068\u202Eexe.txt\u202C\u2069", 200,
         "\u2068\u202Eexe.txt\u202C\u2069"},
        {"an Arabic number isolated", "\u0661\u0662", 200, "\u2068\u0661\u0662\u2069"},
    };
    for (const Case& c : cases) {
        const std::string excerpt = firstLineExcerpt(c.text, c.characters);
        // The bound covers the finished excerpt, so added isolates, closers and replacement
        // characters count towards it too.
        EXPECT_LE(excerpt.size(), c.characters * kExcerptBytesPerCharacter) << c.what;
        EXPECT_EQ(excerpt, c.expected) << c.what;
    }
}

} // namespace
} // namespace quillbrook
