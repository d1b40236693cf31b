/*
 * Checks that capitalizedWords raises the first letter of a word, lowers the rest and leaves the
 * spacing as it was.
 */
#include "core/text/WordCase.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(WordCaseTest, EveryWordBetweenWhiteSpaceIsCapitalised) {
    struct Case {
        const char* text;
        const char* capitalised;
    };
    // Underscores, hyphens, apostrophes and a replaced malformed byte do not start a new word, but
    // U+00A0 does. A leading digit uses up the first place, so "3d" stays as it is.
    for (const Case& c :
         {Case{"failed", "Failed"}, Case{"ACTIVE HEALTHY", "Active Healthy"},
          Case{"waiting_for_resource", "Waiting_for_resource"}, Case{"", ""},
          Case{"  two\tspaced  words ", "  Two\tSpaced  Words "}, Case{"o'neil-smith", "O'neil-smith"},
          Case{"élan ÉCOLE", "Élan École"}, Case{"3d print", "3d Print"}, Case{"a\u00A0b", "A\u00A0B"},
          Case{"bad\xFF"
               "byte",
               "Bad\uFFFDbyte"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(capitalizedWords(c.text), c.capitalised);
    }
}

} // namespace
} // namespace quillbrook
