#include "core/integrations/ResendDomain.h"
#include "core/integrations/ResendEmail.h"
#include "core/integrations/ResendSnapshot.h"

#include "core/json/StrictJson.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillbrook {
namespace {

std::vector<ResendEmail> resendEmails(const std::vector<std::optional<std::string>>& lastEvents) {
    std::vector<ResendEmail> emails;
    for (std::size_t i = 0; i < lastEvents.size(); ++i)
        emails.push_back(ResendEmail{"e" + std::to_string(i), std::nullopt, std::nullopt, lastEvents[i]});
    return emails;
}

TEST(ResendRecordsTest, FailureEventsAreExact) {
    const struct {
        std::optional<std::string> event;
        bool failure;
    } cases[] = {
        {"bounced", true},    {"complained", true}, {"failed", true},     {"canceled", true},
        {"cancelled", false}, {"Bounced", false},   {"delivered", false}, {std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ((ResendEmail{"1", {}, {}, c.event}).isFailure(), c.failure) << c.event.value_or("(absent)");

    EXPECT_TRUE((ResendDomain{"1", "acme.com", "verified"}).isVerified());
    EXPECT_FALSE((ResendDomain{"1", "acme.com", "Verified"}).isVerified());
    EXPECT_FALSE((ResendDomain{"1", "acme.com", std::nullopt}).isVerified());
}

TEST(ResendRecordsTest, SnapshotCountsEachEventInItsPlace) {
    const ResendSnapshot empty({}, {}, currentDate());
    EXPECT_EQ(empty.sampled, 0);
    EXPECT_EQ(empty.delivered + empty.bounced + empty.complained + empty.pending, 0);
    EXPECT_TRUE(empty.recent.empty());
    EXPECT_EQ(empty.failureRate(), 0);

    const ResendSnapshot mixed(
        resendEmails({"delivered", "opened", "clicked", "delivery_delayed", "failed", std::nullopt}), {},
        currentDate());
    EXPECT_EQ(mixed.sampled, 6);
    EXPECT_EQ(mixed.delivered, 3);
    EXPECT_EQ(mixed.pending, 1);
    EXPECT_EQ(mixed.bounced, 0);
    EXPECT_EQ(mixed.complained, 0);
    ASSERT_EQ(mixed.recent.size(), 1u);
    EXPECT_EQ(mixed.recent[0].id, "e4");
    EXPECT_EQ(mixed.failureRate(), 0);

    const ResendSnapshot pending(resendEmails({"sent", "queued", "scheduled", "Sent", "canceled"}), {},
                                 currentDate());
    EXPECT_EQ(pending.pending, 3);
    EXPECT_EQ(pending.recent.size(), 1u);

    const ResendSnapshot rate(resendEmails({"bounced", "complained", "delivered", "failed"}), {},
                              currentDate());
    EXPECT_DOUBLE_EQ(rate.failureRate(), 0.5);
}

TEST(ResendRecordsTest, RecentKeepsTheFirstTenFailuresInOrder) {
    std::vector<std::optional<std::string>> events(12, std::string("bounced"));
    events.insert(events.begin() + 3, std::string("delivered"));
    const ResendSnapshot snapshot(resendEmails(events), {}, currentDate());
    EXPECT_EQ(snapshot.bounced, 12);
    ASSERT_EQ(snapshot.recent.size(), 10u);
    EXPECT_EQ(snapshot.recent.front().id, "e0");
    EXPECT_EQ(snapshot.recent[3].id, "e4");
    EXPECT_EQ(snapshot.recent.back().id, "e10");
}

TEST(ResendRecordsTest, DecodesRealisticPagesKeepingTimestampsAsText) {
    const auto emails = ResendEmail::decodePage(test::readFile(test::projectFixture("resend/emails.json")));
    ASSERT_EQ(emails.size(), 3u);
    EXPECT_EQ(emails[0].id, "4ef9a417-02e9-4d39-ad75-9611e0fcc33c");
    EXPECT_EQ(emails[0].createdAt, "2024-05-02 17:01:42.674981+00");
    EXPECT_EQ(emails[1].lastEvent, "bounced");
    EXPECT_FALSE(emails[2].subject);

    const auto domains =
        ResendDomain::decodePage(test::readFile(test::projectFixture("resend/domains.json")));
    ASSERT_EQ(domains.size(), 2u);
    EXPECT_EQ(domains[0], (ResendDomain{"d91cd9bd-1176-453e-8fc1-35364d380206", "acme.com", "verified"}));
    EXPECT_FALSE(domains[1].isVerified());
}

TEST(ResendRecordsTest, DecodesTheProvidersExampleAnswers) {
    const std::filesystem::path folder = test::providerExamples("resend");
    const auto emails = ResendEmail::decodePage(test::readFile(folder / "emails-list.json"));
    ASSERT_EQ(emails.size(), 1u);
    EXPECT_EQ(emails[0].subject, "Hello World");
    EXPECT_EQ(emails[0].createdAt, "2023-04-03 22:13:42.674981+00");
    EXPECT_EQ(emails[0].lastEvent, "delivered");

    const auto domains = ResendDomain::decodePage(test::readFile(folder / "domains-list.json"));
    ASSERT_EQ(domains.size(), 1u);
    EXPECT_EQ(domains[0].name, "example.com");
    EXPECT_EQ(domains[0].status, "not_started");
    EXPECT_FALSE(domains[0].isVerified());
}

TEST(ResendRecordsTest, StrictDecoding) {
    const char* const badEmails[] = {
        R"({"object":"list"})",
        R"({"data":null})",
        R"({"data":{}})",
        R"({"data":[{"subject":"x"}]})",
        R"({"data":[{"id":"1","created_at":1680560022}]})",
        R"({"data":[{"id":"1"},{"id":"2","last_event":false}]})",
        R"([])",
        R"(null)",
    };
    for (const char* body : badEmails)
        EXPECT_THROW(ResendEmail::decodePage(body), DecodingError) << body;

    const char* const badDomains[] = {
        R"({"data":[{"id":"1"}]})",
        R"({"data":[{"name":"acme.com"}]})",
        R"({"data":[{"id":"1","name":"acme.com","status":true}]})",
        R"({})",
        R"([])",
    };
    for (const char* body : badDomains)
        EXPECT_THROW(ResendDomain::decodePage(body), DecodingError) << body;

    EXPECT_TRUE(ResendDomain::decodePage("null").empty());
    EXPECT_TRUE(ResendEmail::decodePage(R"({"data":[],"has_more":false})").empty());
}

} // namespace
} // namespace quillbrook
