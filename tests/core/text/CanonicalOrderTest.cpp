#include "core/text/CanonicalOrder.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(CanonicalOrderTest, ComposesBeforeComparing) {
    // "é" precomposed and as "e" + combining acute accent.
    EXPECT_EQ(canonicalForm("e\xCC\x81"), "\xC3\xA9");
    EXPECT_EQ(canonicalForm("\xC3\xA9"), "\xC3\xA9");
    EXPECT_FALSE(canonicallyLess("e\xCC\x81", "\xC3\xA9"));
    EXPECT_FALSE(canonicallyLess("\xC3\xA9", "e\xCC\x81"));
    EXPECT_EQ(canonicalForm(""), "");
}

TEST(CanonicalOrderTest, OrdersByScalarValues) {
    struct Case {
        const char* a;
        const char* b;
    };
    // Each pair in ascending order: capitals first, no locale rules, then beyond ASCII.
    const Case cases[] = {
        {"", "a"},
        {"Zed", "abe"},
        {"B", "a"},
        {"a", "ab"},
        {"z", "\xC3\x81"},                    // "Á" (U+00C1) after every ASCII letter
        {"f", "e\xCC\x81"},                   // é composes to U+00E9, after "f"
        {"\xEF\xBC\xA1", "\xF0\x9F\x98\x80"}, // U+FF21 before U+1F600
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_TRUE(canonicallyLess(c.a, c.b));
        EXPECT_FALSE(canonicallyLess(c.b, c.a));
    }
}

} // namespace
} // namespace quillbrook
