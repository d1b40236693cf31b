#include "core/update/UpdateFeed.h"
#include "core/base/Base64.h"
#include "core/transport/TransportError.h"
#include "core/update/UpdateConfiguration.h"
#include "support/FakeHttpSession.h"
#include "support/FeedSigner.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbrook {
namespace {

const std::string kRelease = R"({"version":"1.2.0","url":"https://quillbrook.dev/releases/1.2.0"})";

TEST(UpdateConfigurationTest, DecidesWhetherTheBuildCanUpdate) {
    const test::FeedSigner signer;
    const std::string key = signer.publicKeyBase64();
    struct Case {
        std::string feed;
        std::string key;
        bool updates;
    } cases[] = {
        {"https://quillbrook.dev/feed.json", key, true},
        {"https://quillbrook.dev/feed.json", " \t" + key + "\t ", true},
        {"https://quillbrook.dev/feed.json", "", false},
        {"https://quillbrook.dev/feed.json", "   \t ", false},
        // Line breaks are not trimmed: such a key is no key.
        {"https://quillbrook.dev/feed.json", key + "\n", false},
        {"HTTPS://quillbrook.dev/feed.json", key, false},
        {"Https://quillbrook.dev/feed.json", key, false},
        {"http://quillbrook.dev/feed.json", key, false},
        {"", key, false},
        {"quillbrook.dev/feed.json", key, false},
        {" https://quillbrook.dev/feed.json", key, false},
        {"https://", key, false},
        // Not the Base64 of a 32-byte key: nothing could ever be verified with it.
        {"https://quillbrook.dev/feed.json", "not a key", false},
        {"https://quillbrook.dev/feed.json", base64Encode(std::string(31, 'k')), false},
    };
    for (const Case& c : cases) {
        const auto decided = UpdateConfiguration::decide(c.feed, c.key);
        EXPECT_EQ(decided.has_value(), c.updates) << "feed '" << c.feed << "' key '" << c.key << "'";
        if (decided) {
            EXPECT_EQ(decided->feed, c.feed);
            EXPECT_EQ(decided->publicKey, signer.publicKey());
        }
    }
}

TEST(UpdateFeedTest, ReadsOnlyFeedsSignedWithTheBuildsKey) {
    const test::FeedSigner signer;
    const test::FeedSigner stranger;
    EXPECT_EQ(UpdateFeed::read(signer.feed(kRelease), signer.publicKey()),
              (UpdateRelease{"1.2.0", "https://quillbrook.dev/releases/1.2.0"}));

    EXPECT_THROW(UpdateFeed::read(stranger.feed(kRelease), signer.publicKey()), UpdateFeedError);
    // A release changed after signing.
    const std::string forged = R"({"release":")" +
                               base64Encode(R"({"version":"9.0.0","url":"https://quillbrook.dev/x"})") +
                               R"(","signature":")" + base64Encode(signer.sign(kRelease)) + R"("})";
    EXPECT_THROW(UpdateFeed::read(forged, signer.publicKey()), UpdateFeedError);
    for (const std::string& body :
         {std::string("not json"), std::string("[]"), std::string(R"({"release":"x"})"),
          std::string(R"({"release":"%%%","signature":"AAAA"})"),
          std::string(UpdateFeed::kMaximumBytes + 1, ' ')})
        EXPECT_THROW(UpdateFeed::read(body, signer.publicKey()), UpdateFeedError) << body.substr(0, 40);
}

TEST(UpdateFeedTest, RefusesSignedReleasesThatNameNoSafePage) {
    const test::FeedSigner signer;
    for (const char* release : {
             R"({"version":"1.2.0","url":"http://quillbrook.dev/releases"})",
             R"({"version":"1.2.0","url":"https://user:pw@quillbrook.dev/releases"})",
             R"({"version":"1.2.0","url":"file:///tmp/setup.sh"})",
             R"({"version":"1.2.0-beta","url":"https://quillbrook.dev/releases"})",
             R"({"version":"1.2.0"})",
         })
        EXPECT_THROW(UpdateFeed::read(signer.feed(release), signer.publicKey()), UpdateFeedError) << release;
}

TEST(UpdateFeedTest, ComparesVersionsPartByPartAndNeverOffersADowngrade) {
    struct Case {
        const char* left;
        const char* right;
        std::optional<int> order;
    } cases[] = {
        {"1.2.0", "1.2.0", 0}, {"1.2", "1.2.0", 0}, {"1.10.0", "1.9.9", 1}, {"1.0.0", "1.0.1", -1},
        {"2", "1.99.99", 1},   {"1..2", "1.2", {}}, {"1.a", "1.2", {}},     {"", "1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateFeed::compareVersions(c.left, c.right), c.order) << c.left << " vs " << c.right;

    const UpdateRelease release{"1.2.0", "https://quillbrook.dev/releases/1.2.0"};
    EXPECT_EQ(UpdateFeed::newerThan(release, "1.0.0"), release);
    EXPECT_EQ(UpdateFeed::newerThan(release, "1.2.0"), std::nullopt);
    EXPECT_EQ(UpdateFeed::newerThan(release, "1.3.0"), std::nullopt);
}

TEST(UpdateFeedTest, ChecksTheFeedWithOneRequest) {
    const test::FeedSigner signer;
    const auto configuration =
        UpdateConfiguration::decide("https://quillbrook.dev/feed.json", signer.publicKeyBase64());
    ASSERT_TRUE(configuration);
    test::FakeHttpSession session;
    session.enqueue(200, {}, signer.feed(kRelease));
    const CancellationToken cancellation;
    EXPECT_EQ(UpdateFeed::check(session, *configuration, "1.0.0", cancellation)->version, "1.2.0");
    EXPECT_EQ(session.lastRequest().method, "GET");
    EXPECT_EQ(session.lastRequest().url, "https://quillbrook.dev/feed.json");

    session.enqueue(200, {}, signer.feed(kRelease));
    EXPECT_EQ(UpdateFeed::check(session, *configuration, "1.2.0", cancellation), std::nullopt);
    // A redirect is an answer like any other that is not 200: nothing is followed.
    session.enqueue(302, {}, "");
    EXPECT_THROW(UpdateFeed::check(session, *configuration, "1.0.0", cancellation), UpdateFeedError);
    session.enqueueError(TransportError::Kind::timedOut);
    EXPECT_THROW(UpdateFeed::check(session, *configuration, "1.0.0", cancellation), TransportError);
}

} // namespace
} // namespace quillbrook
