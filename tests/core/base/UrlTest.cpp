#include "core/base/Url.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(UrlTest, PercentEncodesAllButUnreserved) {
    EXPECT_EQ(percentEncode("abc-._~XYZ019"), "abc-._~XYZ019");
    EXPECT_EQ(percentEncode("a b/c?d&e=f#g"), "a%20b%2Fc%3Fd%26e%3Df%23g");
    EXPECT_EQ(percentEncode("\xC3\xA9\n"), "%C3%A9%0A");
    EXPECT_EQ(queryString({{"per_page", "100"}, {"q", "a&b"}}), "per_page=100&q=a%26b");
}

TEST(UrlTest, PercentDecodesEscapesStrictly) {
    EXPECT_EQ(percentDecode("a%20b%2fc%2F+%C3%A9"), "a b/c/+\xC3\xA9");
    EXPECT_EQ(percentDecode(percentEncode("any \x01 text/?")), "any \x01 text/?");
    EXPECT_EQ(percentDecode(""), "");
    for (const char* malformed : {"%", "%2", "a%zz", "%2g", "end%"})
        EXPECT_EQ(percentDecode(malformed), std::nullopt) << malformed;
}

TEST(UrlTest, ParsesPieces) {
    const auto url = parseUrl("HTTPS://user:pw@Example.COM:8443/a/b?x=1#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->user, "user");
    EXPECT_EQ(url->password, "pw");
    EXPECT_EQ(url->host, "example.com");
    EXPECT_EQ(url->port, "8443");
    EXPECT_EQ(url->path, "/a/b");
    EXPECT_EQ(url->query, "x=1");
    EXPECT_EQ(url->fragment, "frag");
    EXPECT_FALSE(parseUrl("not a url"));
    EXPECT_FALSE(parseUrl("/relative/path"));
    EXPECT_FALSE(parseUrl("https://example.com/\nx"));
}

TEST(UrlTest, HostRules) {
    EXPECT_TRUE(hostIsOrUnder("github.com", "github.com"));
    EXPECT_TRUE(hostIsOrUnder("eu.Sentry.io", "sentry.io"));
    EXPECT_FALSE(hostIsOrUnder("evilsentry.io", "sentry.io"));
    EXPECT_FALSE(hostIsOrUnder(".sentry.io", "sentry.io"));
}

} // namespace
} // namespace quillbrook
