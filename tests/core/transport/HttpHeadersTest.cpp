#include "core/transport/HttpHeaders.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(HttpHeadersTest, LooksUpWithoutRegardToCaseAndKeepsOrder) {
    HttpHeaders headers{{"ETag", "\"a\""}, {"Link", "<x>"}, {"link", "<y>"}};
    EXPECT_EQ(headers.value("etag"), "\"a\"");
    EXPECT_EQ(headers.value("LINK"), "<x>") << "the first field of a name";
    EXPECT_FALSE(headers.value("Location"));

    headers.set("LINK", "<z>");
    const std::vector<HttpHeaders::Field> expected{{"ETag", "\"a\""}, {"Link", "<z>"}};
    EXPECT_EQ(headers.fields(), expected) << "set replaces every field of the name at the first one's place";

    headers.set("If-None-Match", "W/\"b\"");
    EXPECT_EQ(headers.fields().back(), HttpHeaders::Field("If-None-Match", "W/\"b\""));
    headers.remove("if-none-match");
    EXPECT_FALSE(headers.contains("If-None-Match"));
}

TEST(HttpHeadersTest, TellsSafeHeaderValuesAndNames) {
    struct Case {
        std::string text;
        bool safeValue;
        bool validName;
    };
    const Case cases[] = {
        {"Bearer ghp_abc123", true, false},
        {"ghp_abc123", true, true},
        {"", true, false},
        {"W/\"x\"", true, false},
        {"caf\xC3\xA9", true, false},
        {"a\r\nX-Evil: 1", false, false},
        {"a\n", false, false},
        {"\ra", false, false},
        {std::string("a\0b", 3), false, false},
        {"a\tb", false, false},
        {"a\x7f", false, false},
        {"X-Api-Key", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isSafeHeaderValue(c.text), c.safeValue);
        EXPECT_EQ(isValidHeaderName(c.text), c.validName);
    }
}

} // namespace
} // namespace quillbrook
