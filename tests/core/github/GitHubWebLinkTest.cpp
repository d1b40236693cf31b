#include "core/github/GitHubWebLink.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(GitHubWebLinkTest, OpensOnlyPlainHttpsLinksOnTheGitHubWebHost) {
    const struct {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://github.com/octocat/Hello-World/pull/1347", true},
        {"https://github.com/octo-org/octo-repo/actions/runs/30433642?check_suite_focus=true", true},
        {"https://github.com", true},
        {"http://github.com/octocat/Hello-World/pull/1", false},
        {"HTTPS://github.com/octocat/Hello-World/pull/1", false},
        {"https://GitHub.com/octocat/Hello-World/pull/1", false},
        {"https://gist.github.com/octocat/1", false},
        {"https://github.com.example.org/octocat", false},
        {"https://user@github.com/octocat", false},
        {"https://user:secret@github.com/octocat", false},
        {"https://github.com:8443/octocat", false},
        {"https://github.com:443/octocat", false},
        {"javascript:alert(1)", false},
        {"https://github.com/a b", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto link = safeGitHubWebLink(c.url);
        EXPECT_EQ(link.has_value(), c.safe) << c.url;
        if (link) {
            EXPECT_EQ(*link, c.url);
        }
    }
}

} // namespace
} // namespace quillbrook
