#include "core/integrations/SentryIssue.h"

#include "core/json/StrictJson.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillbrook {
namespace {

SentryIssue issueWithCount(std::optional<std::string> count) {
    SentryIssue issue;
    issue.id = "1";
    issue.title = "t";
    issue.count = std::move(count);
    return issue;
}

TEST(SentryIssueTest, EventsReadTheCountAsASignedDecimal) {
    const struct {
        std::optional<std::string> count;
        std::int64_t events;
    } cases[] = {
        {"5", 5},
        {"+5", 5},
        {"-5", -5},
        {"0", 0},
        {"007", 7},
        {std::nullopt, 0},
        {"", 0},
        {"+", 0},
        {"-", 0},
        {"+-5", 0},
        {"--5", 0},
        {"5.0", 0},
        {"5 ", 0},
        {" 5", 0},
        {"1e3", 0},
        {"0x10", 0},
        {"\xD9\xA1\xD9\xA2", 0}, // Arabic-Indic digits
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", 0},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775809", 0},
        {"99999999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(issueWithCount(c.count).events(), c.events) << c.count.value_or("(absent)");
}

TEST(SentryIssueTest, LastSeenDateReadsInternetDatesWithAndWithoutFraction) {
    SentryIssue issue = issueWithCount(std::nullopt);
    EXPECT_FALSE(issue.lastSeenDate());

    issue.lastSeen = "2024-05-02T17:05:31Z";
    ASSERT_TRUE(issue.lastSeenDate());
    EXPECT_DOUBLE_EQ(unixSeconds(*issue.lastSeenDate()), 1714669531);

    issue.lastSeen = "2024-05-02T17:05:31.250000Z";
    ASSERT_TRUE(issue.lastSeenDate());
    EXPECT_DOUBLE_EQ(unixSeconds(*issue.lastSeenDate()), 1714669531.25);

    issue.lastSeen = "2024-05-02T19:05:31+02:00";
    ASSERT_TRUE(issue.lastSeenDate());
    EXPECT_DOUBLE_EQ(unixSeconds(*issue.lastSeenDate()), 1714669531);

    for (const char* text : {"2024-05-02", "2024-05-02 17:05:31Z", "yesterday", ""}) {
        issue.lastSeen = text;
        EXPECT_FALSE(issue.lastSeenDate()) << text;
    }
}

TEST(SentryIssueTest, SafeUrlAcceptsOnlyHttpsLinksOnTheSentryHost) {
    const struct {
        const char* permalink;
        bool safe;
    } cases[] = {
        {"https://sentry.io/organizations/acme/issues/1/", true},
        {"https://acme.sentry.io/issues/1/", true},
        {"https://de.acme.sentry.io/issues/1/?project=2#tags", true},
        {"http://acme.sentry.io/issues/1/", false},
        {"https://evilsentry.io/issues/1/", false},
        {"https://sentry.io.evil.com/issues/1/", false},
        {"https://user@acme.sentry.io/issues/1/", false},
        {"https://user:secret@acme.sentry.io/issues/1/", false},
        {"https://:secret@acme.sentry.io/issues/1/", false},
        {"https://acme.sentry.io:8443/issues/1/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"/issues/1/", false},
        {"", false},
        {"https://acme.sentry.io/issues/1/\nx", false},
        {"HTTPS://acme.sentry.io/issues/1/", false},
        {"Https://acme.sentry.io/issues/1/", false},
        {"https://ACME.SENTRY.IO/issues/1/", false},
        {"https://acme.Sentry.io/issues/1/", false},
        {"https://.sentry.io/issues/1/", false},
    };
    for (const auto& c : cases) {
        SentryIssue issue = issueWithCount(std::nullopt);
        issue.permalink = c.permalink;
        EXPECT_EQ(issue.safeURL().has_value(), c.safe) << c.permalink;
        if (c.safe) {
            EXPECT_EQ(*issue.safeURL(), c.permalink);
        }
    }
    EXPECT_FALSE(issueWithCount(std::nullopt).safeURL());
}

TEST(SentryIssueTest, DecodesARealisticIssueList) {
    const std::string body = test::readFile(test::projectFixture("sentry/issues.json"));
    ASSERT_FALSE(body.empty());
    const std::vector<SentryIssue> issues = SentryIssue::decodeList(body);
    ASSERT_EQ(issues.size(), 3u);

    EXPECT_EQ(issues[0].id, "4505237081");
    EXPECT_EQ(issues[0].shortId, "CHECKOUT-1A");
    EXPECT_EQ(issues[0].title, "TypeError: Cannot read properties of undefined");
    EXPECT_EQ(issues[0].culprit, "raven.scripts.runner in main");
    EXPECT_EQ(issues[0].level, "error");
    EXPECT_EQ(issues[0].count, "150");
    EXPECT_EQ(issues[0].events(), 150);
    EXPECT_EQ(issues[0].eventsLast24h, 15);
    EXPECT_EQ(issues[0].userCount, 37);
    EXPECT_EQ(issues[0].firstSeen, "2024-05-01T09:12:44Z");
    EXPECT_EQ(issues[0].safeURL(), "https://acme.sentry.io/issues/4505237081/");

    EXPECT_EQ(issues[1].level, "warning");
    EXPECT_TRUE(issues[1].lastSeenDate());

    // Null optional values read as absent.
    EXPECT_FALSE(issues[2].culprit);
    EXPECT_FALSE(issues[2].permalink);
    EXPECT_EQ(issues[2].level, "fatal");
}

// The events of the last 24 hours are the hourly stats the list asked for, never the lifetime
// count; stats of another shape count for nothing and leave the issue readable.
TEST(SentryIssueTest, TheLastDayIsTheSumOfTheHourlyStats) {
    const struct {
        const char* stats;
        std::optional<std::int64_t> events;
    } cases[] = {
        {R"({"24h":[[1714608000,12],[1714611600,3]]})", 15},
        {R"({"24h":[]})", 0},
        {R"({"24h":[[1714608000,0]]})", 0},
        {R"({"14d":[[1714608000,9]]})", std::nullopt},
        {R"(null)", std::nullopt},
        {R"({"24h":[[1714608000,"4"],[1714608000,2.5],[1714608000],7,[1714611600,5]]})", 5},
        {R"({"24h":{"a":1}})", std::nullopt},
        {R"([1,2])", std::nullopt},
        {R"({"24h":[[0,9223372036854775807],[0,9223372036854775807]]})",
         std::numeric_limits<std::int64_t>::max()},
        {R"({"24h":[[0,18446744073709551615]]})", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stats);
        const auto issues = SentryIssue::decodeList(
            std::string(R"([{"id":"1","title":"a","count":"150","stats":)") + c.stats + "}]");
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].eventsLast24h, c.events);
        EXPECT_EQ(issues[0].events(), 150) << "the lifetime count stays as sent";
    }
    EXPECT_FALSE(SentryIssue::decodeList(R"([{"id":"1","title":"a"}])")[0].eventsLast24h);
}

TEST(SentryIssueTest, StrictDecodingInvalidatesTheWholeList) {
    const char* const invalid[] = {
        R"([{"id":"1","title":"a","count":5}])",       // count sent as a number
        R"([{"id":"1","title":"a","userCount":"5"}])", // userCount sent as a string
        R"([{"id":"1","title":"a","userCount":1.5}])",
        R"([{"id":"1"}])", // no title
        R"([{"id":null,"title":"a"}])",
        R"([{"id":1,"title":"a"}])",
        R"([{"id":"1","title":"a","level":3}])",
        R"([{"id":"1","title":"a"},{"id":"2"}])", // one bad element of two
        R"([{"id":"1","title":"a"}, 7])",
        R"({"detail":"not a list"})",
        R"(null)",
        R"([{"id":"1","title":"a"})",
        "",
    };
    for (const char* body : invalid)
        EXPECT_THROW(SentryIssue::decodeList(body), DecodingError) << body;

    const auto issues = SentryIssue::decodeList(
        R"([{"id":"1","title":"a","count":null,"userCount":null,"level":null,"extra":{"x":[1]}}])");
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_FALSE(issues[0].count);
    EXPECT_FALSE(issues[0].level);
    EXPECT_TRUE(SentryIssue::decodeList("[]").empty());
}

} // namespace
} // namespace quillbrook
