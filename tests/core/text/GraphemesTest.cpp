#include "core/text/Graphemes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {
namespace {

TEST(GraphemesTest, CountsUserPerceivedCharacters) {
    const struct {
        const char* text;
        std::size_t count;
    } cases[] = {
        {"", 0},
        {"Acme", 4},
        {"a\r\nb", 3}, // CR LF is one character
        {"a\n\rb", 4},
        {"caf\u00E9", 4},                  // precomposed é
        {"cafe\u0301", 4},                 // e + combining acute
        {"\U0001F1EA\U0001F1F8", 1},       // flag: two regional indicators
        {"\U0001F469\u200D\U0001F4BB", 1}, // emoji ZWJ sequence
        {"\U0001F44D\U0001F3FD", 1},       // emoji with skin tone
        {"\xFF\xFE", 2},                   // malformed bytes count one each
        {"\u65E5\u672C", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphemeCount(c.text), c.count) << c.text;
        // The characters, one by one, make up the text again.
        const std::vector<std::string_view> characters = graphemes(c.text);
        EXPECT_EQ(characters.size(), c.count) << c.text;
        std::string joined;
        for (const std::string_view character : characters)
            joined += character;
        EXPECT_EQ(joined, c.text);
    }
}

// The count takes the text library's split only where a scalar may join its neighbours: it agrees
// with the library's split of the whole text for every order of scalars of every kind.
TEST(GraphemesTest, TheCountAgreesWithTheLibrarysSplitWhateverStandsAround) {
    const std::vector<std::string> pieces = {
        "a",      " ",          "\r",         "\n",         "\x7F",   "\u0085", "\u00AD",   "\u00E9",
        "\u00A9", "\u03A9",     "\u0416",     "\u0483",     "\u65E5", "e",      "\u0301",   "\u200D",
        "\uFE0F", "\U0001F469", "\U0001F4BB", "\U0001F1EA", "\u1100", "\u1161", "\u11A8",   "\uAC00",
        "\u0915", "\u094D",     "\u0600",     "\u0E01",     "\u0E33", "\xFF",   "\xE2\x82", "\xC3",
    };
    std::size_t checked = 0;
    for (const std::string& first : pieces)
        for (const std::string& second : pieces)
            for (const std::string& third : pieces) {
                const std::string text = "x" + first + second + third + "y";
                ASSERT_EQ(graphemeCount(text), graphemes(text).size()) << text;
                ++checked;
            }
    EXPECT_EQ(checked, pieces.size() * pieces.size() * pieces.size());
    std::string prose;
    for (int i = 0; i < 200; ++i)
        prose +=
            "la canci\u00F3n est\u00E1 aqu\u00ED \U0001F1EA\U0001F1F8\U0001F1EA e\u0301\r\n\u0416\u65E5 ";
    EXPECT_EQ(graphemeCount(prose), graphemes(prose).size());
}

TEST(GraphemesTest, PrefixOfManyCombiningCharacters) {
    EXPECT_EQ(graphemePrefix("e\u0301e\u0301e\u0301", 2), "e\u0301e\u0301");
    EXPECT_EQ(graphemePrefix("\U0001F1EA\U0001F1F8\U0001F1EB\U0001F1F7", 1), "\U0001F1EA\U0001F1F8");
    EXPECT_EQ(graphemePrefix("ab\r\ncd", 3), "ab\r\n");
}

} // namespace
} // namespace quillbrook
