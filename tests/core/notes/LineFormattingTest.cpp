/*
 * Checks how LineFormatting edits list lines: it strips a marker, works out how the next line
 * continues, toggles bullets, boxes or numbers over several lines, and cuts text into lines and
 * back. The tests loop over tables of inputs and expected outputs, and stream the input into
 * failure messages to tell the rows apart. They share only the alias Lines, a plain vector of
 * strings.
 */
#include "core/notes/LineFormatting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

using Lines = std::vector<std::string>;

// A number is a prefix only when digits open the line and a full stop and a space follow. "1.x"
// lacks the space, ". x" the digits, and "-1. x" starts with a sign, so all three come back
// unchanged.
TEST(LineFormattingTest, StrippedRemovesOnePrefix) {
    const struct {
        const char* line;
        const char* stripped;
    } cases[] = {
        {"\u2022 a", "a"},
        {"\u2610 open", "open"},
        {"\u2611 done", "done"},
        {"12. twelve", "twelve"},
        {"\u0661\u0662. arabic digits", "arabic digits"},
        {"\u2022 1. x", "1. x"}, // only one prefix
        {"1.x", "1.x"},
        {". x", ". x"},
        {"-1. x", "-1. x"},
        {"\u2022x", "\u2022x"}, // a marker is its symbol and a space
        {"a \u2022 b", "a \u2022 b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineFormatting::stripped(c.line), c.stripped) << c.line;
}

// What Return continues: a bullet stays a bullet, any box becomes an open one, a number counts on
// (in the digits it can count in), and a line that is no item continues nothing.
TEST(LineFormattingTest, ListItemsAndWhatTheNextLineStartsWith) {
    const struct {
        const char* line;
        // The length is in UTF-8 bytes: a bullet takes three and its space one, hence 4, and two
        // Arabic digits take two each, hence 6 with the full stop and space. The largest unsigned
        // 64-bit number is repeated, as one more would not fit.
        std::optional<LineFormatting::ListItem> item;
    } cases[] = {
        {"\u2022 a", LineFormatting::ListItem{4, "\u2022 "}},
        {"\u2022 ", LineFormatting::ListItem{4, "\u2022 "}},
        {"\u2610 open", LineFormatting::ListItem{4, "\u2610 "}},
        {"\u2611 done", LineFormatting::ListItem{4, "\u2610 "}},
        {"9. nine", LineFormatting::ListItem{3, "10. "}},
        {"\u0661\u0662. arabic", LineFormatting::ListItem{6, "13. "}},
        {"18446744073709551615. x", LineFormatting::ListItem{22, "18446744073709551615. "}},
        {"1.x", std::nullopt},
        {"\u2022x", std::nullopt},
        {"plain", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineFormatting::listItem(c.line), c.item) << c.line;
}

// The marker comes off only if every line with text already has it; otherwise each of these lines
// swaps its old prefix for the new one.
TEST(LineFormattingTest, PrefixLinesTogglesOneMarker) {
    const std::string bullet(LineFormatting::kBullet);
    const std::string box(LineFormatting::kOpenBox);
    const struct {
        Lines lines;
        std::string marker;
        Lines expected;
    } cases[] = {
        {{"alpha", "", "beta"}, bullet, {"\u2022 alpha", "", "\u2022 beta"}},
        {{"\u2022 alpha", "", "\u2022 beta"}, bullet, {"alpha", "", "beta"}},
        {{"\u2022 a", "\u2022 b"}, box, {"\u2610 a", "\u2610 b"}},
        {{"\u2611 done", "\u2610 open"}, bullet, {"\u2022 done", "\u2022 open"}},
        {{"\u2022 a", "b"}, bullet, {"\u2022 a", "\u2022 b"}}, // a line is not marked twice
        {{"3. a", "b"}, bullet, {"\u2022 a", "\u2022 b"}},
        {{"", ""}, bullet, {"", ""}},
        // A lone empty line is where the caret starts an item.
        {{""}, bullet, {"\u2022 "}},
        {{""}, box, {"\u2610 "}},
        {{"\u2022 "}, bullet, {""}},
        {{}, bullet, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineFormatting::prefixLines(c.lines, c.marker), c.expected)
            << ::testing::PrintToString(c.lines);
}

// Any numbers count as numbered, so 1 and 7 are both removed, but a single unnumbered line makes
// the count start afresh from 1.
TEST(LineFormattingTest, NumberLinesRenumbersOrRemoves) {
    const struct {
        Lines lines;
        Lines expected;
    } cases[] = {
        {{"3. a", "b"}, {"1. a", "2. b"}},
        {{"1. a", "7. b"}, {"a", "b"}},
        {{"a", "", "b", "c"}, {"1. a", "", "2. b", "3. c"}}, // the count runs on across empty lines
        {{"\u2022 a", "\u2610 b"}, {"1. a", "2. b"}},
        {{"", ""}, {"", ""}},
        {{""}, {"1. "}},
        {{"1. "}, {""}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineFormatting::numberLines(c.lines), c.expected) << ::testing::PrintToString(c.lines);
}

TEST(LineFormattingTest, SplitAndJoinKeepTheFinalLineFeed) {
    const struct {
        const char* text;
        Lines lines;
        bool endsWithLineFeed;
    } cases[] = {
        {"", {""}, false},
        {"\n", {""}, true},
        {"a", {"a"}, false},
        {"a\n", {"a"}, true},
        {"a\n\nb", {"a", "", "b"}, false},
        {"a\n\n", {"a", ""}, true},
    };
    for (const auto& c : cases) {
        // This is the struct of LineFormatting, not the alias above. Its flag tells "a" from
        // "a\n", which both give the one line "a", so joinLines can restore the text.
        const LineFormatting::Lines split = LineFormatting::splitLines(c.text);
        EXPECT_EQ(split.lines, c.lines) << c.text;
        EXPECT_EQ(split.endsWithLineFeed, c.endsWithLineFeed) << c.text;
        EXPECT_EQ(LineFormatting::joinLines(split), c.text);
    }
}

} // namespace
} // namespace quillbrook
