/*
 * Pins the text, the user-action flag and the equality of GitHubError. A table pairs errors with
 * their expected sentence and flag, and one loop checks them all. Because full sentences are
 * compared, a wording change in the error class must be repeated here.
 */
#include "core/github/GitHubError.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbrook {
namespace {

TEST(GitHubErrorTest, SentencesAndUserActionPerCase) {
    using Kind = GitHubError::Kind;
    const struct {
        GitHubError error;
        std::string sentence;
        bool requiresUserAction;
    } cases[] = {
        {GitHubError::status(503), "GitHub is unavailable (HTTP 503). Try again later.", false},
        {GitHubError(Kind::invalidRepositoryName),
         "Use up to 100 letters, numbers, hyphens, underscores or dots for the repository name.", true},
        {GitHubError(Kind::nameTaken),
         "You already have a repository with this name, or GitHub rejected the name.", true},
        {GitHubError(Kind::cannotCreate),
         "This token cannot create repositories. Fine-grained tokens need the account permission "
         "Administration: "
         "Read and write.",
         true},
        {GitHubError(Kind::unauthorized),
         "GitHub rejected the token. Check it or disconnect and use a public repository.", true},
        {GitHubError(Kind::forbidden),
         "GitHub denied access. Check the token\xE2\x80\x99s repository permissions and organization policy.",
         true},
        {GitHubError(Kind::notFound), "Repository not found or not accessible with this token.", true},
        {GitHubError(Kind::rateLimited),
         "GitHub\xE2\x80\x99s rate limit was reached. Wait before refreshing again.", false},
        {GitHubError(Kind::invalidResponse), "GitHub returned an unexpected response.", false},
    };
    for (const auto& c : cases) {
        // The expected side is a std::string, so this compares characters rather than pointers,
        // whatever string type what() returns.
        EXPECT_EQ(c.error.what(), c.sentence);
        EXPECT_EQ(c.error.requiresUserAction(), c.requiresUserAction) << c.sentence;
    }

    // Only a fragment is pinned for this kind, so the rest of its sentence can change without
    // failing the test.
    const GitHubError invalid(Kind::invalidRepository);
    EXPECT_TRUE(invalid.requiresUserAction());
    EXPECT_NE(std::string(invalid.what()).find("owner/repository"), std::string::npos);
}

TEST(GitHubErrorTest, EqualityComparesCaseAndStatusCode) {
    EXPECT_EQ(GitHubError::status(500), GitHubError::status(500));
    EXPECT_NE(GitHubError::status(500), GitHubError::status(502));
    // A notFound built with 404 equals one built without a number, whereas status errors differ by
    // code, as 500 and 502 do above.
    EXPECT_EQ(GitHubError(GitHubError::Kind::notFound, 404), GitHubError(GitHubError::Kind::notFound));
    EXPECT_NE(GitHubError(GitHubError::Kind::notFound), GitHubError(GitHubError::Kind::forbidden));
}

} // namespace
} // namespace quillbrook
