/*
 * Checks that isValidUtf8 accepts well-formed text, the empty string and U+FFFD included, and
 * refuses malformed bytes.
 */
#include "core/text/Utf8.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(Utf8Test, TellsWellFormedText) {
    for (const char* valid : {"", "ascii", "caf\xC3\xA9", "\xF0\x9F\x91\x8D", "\xEF\xBF\xBD"})
        EXPECT_TRUE(isValidUtf8(valid)) << valid;
    // In order: a lone Latin-1 byte, an overlong slash, a surrogate, a value past U+10FFFF, a cut
    // sequence and a byte UTF-8 never uses.
    for (const char* invalid :
         {"caf\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF"})
        EXPECT_FALSE(isValidUtf8(invalid)) << invalid;
}

} // namespace
} // namespace quillbrook
