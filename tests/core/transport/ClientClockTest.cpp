#include "core/github/GitHubClient.h"
#include "core/integrations/AgentMetricsClient.h"
#include "core/integrations/DataFastClient.h"
#include "core/integrations/GitLabClient.h"
#include "core/integrations/LinearClient.h"
#include "core/integrations/ResendClient.h"
#include "core/integrations/SentryClient.h"
#include "core/integrations/StripeClient.h"
#include "core/integrations/SupabaseClient.h"
#include "core/transport/ProviderCooldown.h"
#include "core/vercel/VercelClient.h"
#include "support/FakeHttpSession.h"
#include "support/ManualClock.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillbrook {
namespace {

// One read of a client built over the given session and clock.
using Read = std::function<void()>;
using MakeRead = std::function<Read(std::shared_ptr<HttpSession>, Clock)>;

struct ClientCase {
    const char* name;
    MakeRead make;
};

std::vector<ClientCase> clientCases() {
    const CancellationToken none;
    return {
        {"GitHub",
         [none](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<GitHubClient>(std::move(session), std::move(clock));
             return [client, none] { client->repositoryInfo(Repository("acme/site"), "token", none); };
         }},
        {"Vercel",
         [none](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<VercelClient>(std::move(session), std::move(clock));
             return [client, none] { client->fetch(VercelConfiguration("site", ""), "token", none); };
         }},
        {"Stripe",
         [none](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<StripeClient>(std::move(session), std::move(clock));
             return [client, none] { client->fetch("rk_test_1234567890", dateFromUnixSeconds(1.7e9), none); };
         }},
        {"GitLab",
         [](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<GitLabClient>(std::move(session), std::move(clock));
             return [client] { client->fetch("group/project", "glpat-token"); };
         }},
        {"DataFast",
         [](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<DataFastClient>(std::move(session), std::move(clock));
             const Date day = dateFromUnixSeconds(1.7e9);
             return [client, day] { client->fetch("df_123456789", day, day); };
         }},
        {"Claude Code usage",
         [](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<AgentMetricsClient>(std::move(session), std::move(clock));
             return [client] {
                 client->loadClaudeCode("sk-ant-admin01-abcdefghijkl", dateFromUnixSeconds(1.7e9));
             };
         }},
        {"Sentry",
         [](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<SentryClient>(std::move(session), std::move(clock));
             return [client] { client->fetch("acme/site", "sntrys_token"); };
         }},
        {"Supabase",
         [](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<SupabaseClient>(std::move(session), std::move(clock));
             return [client] { client->projects("sbp_1234567890"); };
         }},
        {"Resend",
         [](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<ResendClient>(std::move(session), std::move(clock));
             return [client] { client->fetch("re_123456789"); };
         }},
        {"Linear",
         [none](std::shared_ptr<HttpSession> session, Clock clock) -> Read {
             auto client = std::make_shared<LinearClient>(std::move(session), std::move(clock));
             return [client, none] { client->fetch("lin_api_key", std::nullopt, none); };
         }},
    };
}

// The manual clock stands years before the real one: a pause timed on the system clock would
// already be over, so only a client whose transport reads the given clock stays paused.
TEST(ClientClockTest, EveryClientTimesItsPausesOnTheGivenClock) {
    for (const ClientCase& c : clientCases()) {
        SCOPED_TRACE(c.name);
        test::ManualClock clock(dateFromUnixSeconds(1'000'000'000.0));
        auto session = std::make_shared<test::FakeHttpSession>();
        const Read read = c.make(session, clock.function());

        session->enqueue(429, {{"Retry-After", "120"}}, "{}");
        EXPECT_ANY_THROW(read());
        ASSERT_EQ(session->requestCount(), 1u);

        clock.advance(119);
        const auto paused = test::thrown<ProviderCooldown>(read);
        ASSERT_TRUE(paused.has_value());
        EXPECT_EQ(paused->retryAt(), dateFromUnixSeconds(1'000'000'120.0));
        EXPECT_EQ(session->requestCount(), 1u);

        clock.advance(2);
        session->enqueue(500, {}, "{}");
        EXPECT_ANY_THROW(read());
        EXPECT_EQ(session->requestCount(), 2u);
    }
}

} // namespace
} // namespace quillbrook
