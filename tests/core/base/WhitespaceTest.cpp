#include "core/base/Whitespace.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(WhitespaceTest, TrimsUnicodeWhiteSpaceAndLineBreaksAtBothEndsOnly) {
    const struct {
        std::string_view input;
        std::string_view expected;
    } cases[] = {
        {"  owner/name \n", "owner/name"},
        {"\t\r\n", ""},
        {"", ""},
        {"a b", "a b"},
        {"\xC2\xA0name\xE2\x80\xA8", "name"},   // no-break space, line separator
        {"\xE3\x80\x80x\xC2\x85", "x"},         // ideographic space, next line
        {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},     // zero-width space is not white space
        {" \xFFx ", "\xFFx"},                   // invalid UTF-8 stops the trimming
    };
    for (const auto& c : cases)
        EXPECT_EQ(trimWhitespaceAndNewlines(c.input), c.expected) << c.input;
}

} // namespace
} // namespace quillbrook
