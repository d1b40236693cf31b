#include "core/vercel/VercelError.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TEST(VercelErrorTest, SentencesAndUserActionPerKind) {
    using Kind = VercelError::Kind;
    struct Case {
        VercelError error;
        const char* message;
        bool requiresUserAction;
    };
    const Case cases[] = {
        {VercelError::status(503), "Vercel is unavailable (HTTP 503). Try again later.", false},
        {VercelError(Kind::invalidConfiguration),
         "Enter a Vercel project ID or slug, and optionally a team ID (letters, numbers, - and _).", true},
        {VercelError(Kind::missingToken), "Add a Vercel access token to read deployments.", true},
        {VercelError(Kind::unauthorized),
         "Vercel rejected the token. Disconnect and reconnect with a valid token.", true},
        {VercelError(Kind::forbidden), "The token cannot read this Vercel project or team. Check its scope.",
         true},
        {VercelError(Kind::notFound), "Vercel project not found. Check the project and team IDs.", true},
        {VercelError(Kind::rateLimited),
         "Vercel\xE2\x80\x99s rate limit was reached. Wait before refreshing again.", false},
        {VercelError(Kind::invalidResponse), "Vercel returned an unexpected response.", false},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.error.what(), c.message);
        EXPECT_EQ(c.error.requiresUserAction(), c.requiresUserAction) << c.message;
    }
}

TEST(VercelErrorTest, EqualityComparesKindAndStatusCode) {
    EXPECT_EQ(VercelError::status(500), VercelError::status(500));
    EXPECT_NE(VercelError::status(500), VercelError::status(502));
    EXPECT_EQ(VercelError(VercelError::Kind::forbidden), VercelError(VercelError::Kind::forbidden));
    EXPECT_NE(VercelError(VercelError::Kind::forbidden), VercelError(VercelError::Kind::notFound));
}

} // namespace
} // namespace quillbrook
