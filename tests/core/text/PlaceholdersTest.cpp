/*
 * Checks how printf-like patterns are filled with typed arguments in a locale. Well-formed
 * patterns must give the same text under both checks. Malformed ones, or arguments of the wrong
 * sort, give no value under the strict check, while the lenient one fills what it can and leaves
 * the rest of the pattern as written.
 */
#include "core/text/Placeholders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quillbrook {
namespace {

TEST(PlaceholdersTest, FillsWellFormedPatterns) {
    struct Case {
        std::string pattern;
        std::vector<FormatArgument> arguments;
        std::string locale;
        std::string expected;
    };
    // Widths count characters, not bytes: the two-byte "ñ" in "%4@" gets three spaces. Zero
    // padding applies to finite numbers only, so "%06f" pads infinity with spaces. An unsigned
    // value above the signed 64-bit range is held at its maximum, and surplus arguments are
    // ignored.
    const std::vector<Case> cases{
        {"%02d:%02d", {5, 7}, "en", "05:07"},
        {"%lld of %lld", {std::int64_t{-12}, 40}, "en", "-12 of 40"},
        {"%2$@ %1$@", {"a", "b"}, "en", "b a"},
        {"100%% done", {}, "en", "100% done"},
        {"[%5@|%-5@]", {"ab", "cd"}, "en", "[   ab|cd   ]"},
        {"[%4@]", {"\xC3\xB1"}, "en", "[   \xC3\xB1]"},
        {"%+d % d", {3, 3}, "en", "+3  3"},
        {"%08.2f", {-3.14159}, "en", "-0003.14"},
        {"%.2f", {2}, "es", "2,00"},
        {"%e", {1234.5}, "en", "1.234500e+03"},
        {"%G", {0.00001}, "en", "1E-05"},
        {"%f", {1.0 / 0.0}, "en", "inf"},
        {"%06f", {1.0 / 0.0}, "en", "   inf"},
        {"%lu", {std::numeric_limits<std::uint64_t>::max()}, "en", "9223372036854775807"},
        {"%@ and more", {"x", "unused"}, "en", "x and more"},
        // A placed text keeps its direction to itself: an override it leaves open ends with it.
        {"Remove %@?", {"\u202Eexe.txt"}, "en", "Remove \u2068\u202Eexe.txt\u202C\u2069?"},
        {"Remove %@?", {"\u05d0\u05d1"}, "en", "Remove \u2068\u05d0\u05d1\u2069?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(fillPlaceholders(c.pattern, c.arguments, c.locale, PlaceholderCheck::strict), c.expected);
        EXPECT_EQ(fillPlaceholders(c.pattern, c.arguments, c.locale, PlaceholderCheck::lenient), c.expected);
    }
}

TEST(PlaceholdersTest, MalformedPatternsFailStrictlyAndStayVisibleLeniently) {
    struct Case {
        std::string pattern;
        std::vector<FormatArgument> arguments;
        std::string lenient;
    };
    // A number given to "%@" already fails the strict check, though the lenient text reads well. A
    // missing argument, an unknown conversion such as "%n", or a huge width or precision leaves
    // the placeholder itself in the lenient text.
    const std::vector<Case> cases{
        {"%@ items", {7}, "7 items"},
        {"%d items", {"seven"}, "seven items"},
        {"%f km", {"far"}, "far km"},
        {"%@ and %@", {"a"}, "a and %@"},
        {"%3$@", {"a"}, "%3$@"},
        {"%s", {"a"}, "%s"},
        {"%n%n%n", {1}, "%n%n%n"},
        {"%p", {1}, "%p"},
        {"50%", {}, "50%"},
        {"%ll", {1}, "%ll"},
        {"%999999999d", {1}, "%999999999d"},
        {"%.9999f", {1.0}, "%.9999f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(fillPlaceholders(c.pattern, c.arguments, "en", PlaceholderCheck::strict), std::nullopt);
        EXPECT_EQ(fillPlaceholders(c.pattern, c.arguments, "en", PlaceholderCheck::lenient), c.lenient);
    }
}

} // namespace
} // namespace quillbrook
