#include "core/transport/ConditionalTransport.h"
#include "core/transport/ProviderCooldown.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillbrook {
namespace {

const Date kPauseJudgedAt = dateFromUnixSeconds(1'700'000'000.0);
// Wed, 21 Oct 2015 07:28:00 GMT
const Date kOctober2015 = dateFromUnixSeconds(1'445'412'480.0);

struct PauseCase {
    const char* name;
    int status;
    HttpHeaders headers;
    Date judgedAt;
    std::optional<Date> expected;
};

std::optional<Date> pauseAfterJudged(double seconds) {
    return kPauseJudgedAt + Seconds(seconds);
}
std::string pauseUnixText(double seconds) {
    return std::to_string(static_cast<long long>(seconds));
}

TEST(PauseRuleTest, ReadsThePauseEndOfOneAnswer) {
    const double t = unixSeconds(kPauseJudgedAt);
    const PauseCase cases[] = {
        {"429 waits at least a minute", 429, {{"Retry-After", "10"}}, kPauseJudgedAt, pauseAfterJudged(60)},
        {"503 honours a short Retry-After",
         503,
         {{"Retry-After", "10"}},
         kPauseJudgedAt,
         pauseAfterJudged(10)},
        {"200 with Retry-After pauses too",
         200,
         {{"Retry-After", "10"}},
         kPauseJudgedAt,
         pauseAfterJudged(10)},
        {"fractional seconds", 503, {{"Retry-After", "1.5"}}, kPauseJudgedAt, pauseAfterJudged(1.5)},
        {"longer Retry-After wins on 429",
         429,
         {{"Retry-After", "120"}},
         kPauseJudgedAt,
         pauseAfterJudged(120)},
        {"header name in any case", 503, {{"retry-after", "10"}}, kPauseJudgedAt, pauseAfterJudged(10)},
        {"zero is no pause", 503, {{"Retry-After", "0"}}, kPauseJudgedAt, std::nullopt},
        {"negative is neither number nor date", 503, {{"Retry-After", "-5"}}, kPauseJudgedAt, std::nullopt},
        {"not a number, not a date", 503, {{"Retry-After", "soon"}}, kPauseJudgedAt, std::nullopt},
        {"infinity is not a finite number", 503, {{"Retry-After", "inf"}}, kPauseJudgedAt, std::nullopt},
        {"space before the number", 503, {{"Retry-After", " 10"}}, kPauseJudgedAt, std::nullopt},
        {"HTTP date ahead",
         503,
         {{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"}},
         kOctober2015 - Seconds(600),
         kOctober2015},
        {"HTTP date passed",
         503,
         {{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"}},
         kOctober2015 + Seconds(1),
         std::nullopt},
        {"HTTP date with trailing text",
         503,
         {{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT x"}},
         kOctober2015 - Seconds(600),
         std::nullopt},
        {"exhausted with reset in an hour",
         200,
         {{"X-RateLimit-Remaining", "0"}, {"X-RateLimit-Reset", pauseUnixText(t + 3600)}},
         kPauseJudgedAt,
         pauseAfterJudged(3600)},
        {"exhausted with reset in 30 s",
         200,
         {{"X-RateLimit-Remaining", "0"}, {"X-RateLimit-Reset", pauseUnixText(t + 30)}},
         kPauseJudgedAt,
         pauseAfterJudged(60)},
        {"exhausted with reset passed",
         200,
         {{"X-RateLimit-Remaining", "0"}, {"X-RateLimit-Reset", pauseUnixText(t - 100)}},
         kPauseJudgedAt,
         pauseAfterJudged(60)},
        {"exhausted with unreadable reset",
         200,
         {{"X-RateLimit-Remaining", "0"}, {"X-RateLimit-Reset", "later"}},
         kPauseJudgedAt,
         pauseAfterJudged(60)},
        {"exhausted without reset",
         200,
         {{"X-RateLimit-Remaining", "0"}},
         kPauseJudgedAt,
         pauseAfterJudged(60)},
        {"remaining 5 ignores the reset",
         200,
         {{"X-RateLimit-Remaining", "5"}, {"X-RateLimit-Reset", pauseUnixText(t + 3600)}},
         kPauseJudgedAt,
         std::nullopt},
        {"429 reads the reset",
         429,
         {{"X-RateLimit-Remaining", "5"}, {"X-RateLimit-Reset", pauseUnixText(t + 3600)}},
         kPauseJudgedAt,
         pauseAfterJudged(3600)},
        {"remaining \" 0\" is not exhausted",
         200,
         {{"X-RateLimit-Remaining", " 0"}, {"X-RateLimit-Reset", pauseUnixText(t + 3600)}},
         kPauseJudgedAt,
         std::nullopt},
        {"remaining \"00\" is not exhausted",
         200,
         {{"X-RateLimit-Remaining", "00"}},
         kPauseJudgedAt,
         std::nullopt},
        {"bad Retry-After does not hide the limit",
         200,
         {{"Retry-After", "soon"}, {"X-RateLimit-Remaining", "0"}},
         kPauseJudgedAt,
         pauseAfterJudged(60)},
        {"plain 429", 429, {}, kPauseJudgedAt, pauseAfterJudged(60)},
        {"one sign only: +-5", 503, {{"Retry-After", "+-5"}}, kPauseJudgedAt, std::nullopt},
        {"one sign only: +-inf", 429, {{"X-RateLimit-Reset", "+-inf"}}, kPauseJudgedAt, pauseAfterJudged(60)},
        {"one sign only: +-nan", 503, {{"Retry-After", "+-nan"}}, kPauseJudgedAt, std::nullopt},
        {"a plus sign alone is allowed", 503, {{"Retry-After", "+10"}}, kPauseJudgedAt, pauseAfterJudged(10)},
        {"a reset in milliseconds is capped at a day",
         429,
         {{"X-RateLimit-Reset", pauseUnixText(t * 1000)}},
         kPauseJudgedAt,
         pauseAfterJudged(86400)},
        {"a Retry-After of a week is capped at a day",
         503,
         {{"Retry-After", "604800"}},
         kPauseJudgedAt,
         pauseAfterJudged(86400)},
        {"plain 200", 200, {}, kPauseJudgedAt, std::nullopt},
        {"plain 500", 500, {}, kPauseJudgedAt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto deadline =
            ConditionalTransport::retryDeadline(HttpResponse{c.status, c.headers, {}}, c.judgedAt);
        ASSERT_EQ(deadline.has_value(), c.expected.has_value());
        if (deadline) {
            EXPECT_DOUBLE_EQ(unixSeconds(*deadline), unixSeconds(*c.expected));
        }
    }
}

TEST(CredentialFingerprintTest, HashesTheWholeCredentialHeaderValue) {
    const std::string publicKey = ConditionalTransport::credentialKey(std::nullopt);
    EXPECT_EQ(publicKey, "efa1f375d76194fa51a3556a97e641e61685f914d446979da50a551a4333ffd7");
    EXPECT_EQ(ConditionalTransport::credentialKey(std::string("public")), publicKey);

    const std::string first = ConditionalTransport::credentialKey(std::string("Bearer abc123"));
    const std::string second = ConditionalTransport::credentialKey(std::string("Bearer abc124"));
    EXPECT_NE(first, second);
    EXPECT_NE(first, publicKey);
    EXPECT_NE(ConditionalTransport::credentialKey(std::string("abc123")), first)
        << "the bearer form is hashed, not the bare token";
    for (const auto& key : {publicKey, first, second, ConditionalTransport::credentialKey(std::string(""))}) {
        EXPECT_EQ(key.size(), 64u);
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
    }
}

TEST(CredentialFingerprintTest, TakesAuthorizationThenApiKey) {
    struct Case {
        const char* name;
        HttpHeaders headers;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"none", {{"Accept", "application/json"}}, std::nullopt},
        {"authorization", {{"Authorization", "Bearer a"}}, "Bearer a"},
        {"authorization in lower case", {{"authorization", "Bearer a"}}, "Bearer a"},
        {"api key alone", {{"x-api-key", "k"}}, "k"},
        {"api key in other case", {{"X-Api-Key", "k"}}, "k"},
        {"both: authorization wins", {{"x-api-key", "k"}, {"Authorization", "Bearer a"}}, "Bearer a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = "https://api.example.com/";
        request.headers = c.headers;
        EXPECT_EQ(ConditionalTransport::credentialOf(request), c.expected);
    }
}

TEST(ProviderCooldownTest, SentenceShowsTheTimeOfDayOnly) {
    // 2023-11-16 15:04:05 UTC, a day other than today.
    const Date retryAt = dateFromUnixSeconds(1'700'147'045.0);
    const ProviderCooldown english(retryAt, "en_US", "UTC");
    EXPECT_EQ(english.retryAt(), retryAt);
    EXPECT_STREQ(
        english.what(),
        "The provider requested a pause until 3:04:05\u202FPM. Previously fetched data is unchanged.");

    const ProviderCooldown spanish(retryAt, "es_ES", "Europe/Madrid");
    EXPECT_EQ(spanish.description(),
              "The provider requested a pause until 16:04:05. Previously fetched data is unchanged.");

    const ProviderCooldown local(retryAt);
    EXPECT_TRUE(local.description().starts_with("The provider requested a pause until "));
    EXPECT_TRUE(local.description().ends_with(". Previously fetched data is unchanged."));
}

} // namespace
} // namespace quillbrook
