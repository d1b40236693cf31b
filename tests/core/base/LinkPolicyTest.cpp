#include "core/base/LinkPolicy.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(LinkPolicyTest, KeepsOnlyPlainHttpsLinksOnTheProvidersHost) {
    const LinkPolicy github{"github.com", false};
    const LinkPolicy sentry{"sentry.io", true};
    struct Case {
        const LinkPolicy& policy;
        const char* link;
        bool allowed;
    };
    const Case cases[] = {
        {github, "https://github.com/acme/shop/pull/7", true},
        {github, "https://github.com", true},
        {github, "http://github.com/acme/shop", false},
        {github, "HTTPS://github.com/acme/shop", false},
        {github, "https://GitHub.com/acme/shop", false},
        {github, "https://api.github.com/repos", false},
        {github, "https://github.com.evil.example/acme", false},
        {github, "https://user@github.com/acme", false},
        {github, "https://user:secret@github.com/acme", false},
        {github, "https://github.com:443/acme", false},
        {github, "https://github.com:8443/acme", false},
        {github, "javascript:alert(1)", false},
        {github, "", false},
        {sentry, "https://acme.sentry.io/issues/1/", true},
        {sentry, "https://sentry.io/organizations/acme/", true},
        {sentry, "https://evilsentry.io/issues/1/", false},
        {sentry, "https://acme.sentry.io.example/issues/1/", false},
        {sentry, "https://.sentry.io/issues/1/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.policy.allows(c.link), c.allowed) << c.link;
}

} // namespace
} // namespace quillbrook
