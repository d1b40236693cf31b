#include "core/integrations/KeyForm.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbrook::key_form_test {

TEST(KeyFormTest, RefusesWhitespaceControlAndMalformedText) {
    struct Case {
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {"abc_DEF-123", false},
        {"", false},
        {"clé", false},
        {"abc ", true},
        {" abc", true},
        {"a\tb", true},
        {"abc\n", true},
        {"abc\r", true},
        {"a\xC2\xA0"
         "b",
         true}, // no-break space
        {"a\xE2\x80\xA8"
         "b",
         true}, // line separator
        {"a\xE3\x80\x80"
         "b",
         true}, // ideographic space
        {std::string("a\0b", 3), true},
        {"a\x7F"
         "b",
         true}, // delete
        {"a\x1B"
         "b",
         true}, // escape
        {"a\xC2\x85"
         "b",
         true}, // next line (C1)
        {"a\xFF"
         "b",
         true},          // not UTF-8
        {"a\xC3", true}, // truncated sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(containsWhitespaceOrControl(c.text), c.refused);
    }
}

TEST(KeyFormTest, NeedsPrefixAndLengthInPerceivedCharacters) {
    struct Case {
        std::string key;
        bool passes;
    };
    const Case cases[] = {
        {"rk_live_abcd", false},                                   // 12 characters
        {"rk_live_abcde", true},                                   // 13
        {"rk_test_abcde", true},         {"sk_live_abcde", false}, // other prefix
        {"RK_LIVE_abcde", false},                                  // prefixes are exact
        {"rk_live_abcd\n", false},       {"rk_live_ab cde", false},
        {"rk_live_abcde\xCC\x81", true}, // e + combining accent: still 13
        {"rk_live_abcd\xCC\x81", false}, // 12 perceived characters in 13 code points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.key));
        EXPECT_EQ(hasKeyForm(c.key, {"rk_test_", "rk_live_"}, 13), c.passes);
    }
}

} // namespace quillbrook::key_form_test
