/*
 * Drives SupabaseClient against a scripted HTTP session, so the tests decide every answer and can
 * inspect every request. A fetch reads the project list, picks the project whose id matches the
 * reference, and then asks for that project's health unless it is paused. Bad tokens and malformed
 * references are refused before a request goes out, and list failures end the fetch. A health
 * failure still returns a snapshot, with no services. Request counts show how far each call got.
 */
#include "core/integrations/SupabaseClient.h"

#include "core/integrations/IntegrationError.h"
#include "core/transport/TransportError.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/TestPaths.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillbrook {
namespace {

constexpr const char* kSupabaseToken = "sbp_0123456789abcdef0123456789abcdef01234567";
constexpr const char* kSupabaseProjectsUrl = "https://api.supabase.com/v1/projects";
// The services and their order are part of the expected text, because the tests compare the whole
// URL as one string.
constexpr const char* kSupabaseHealthUrl = "https://api.supabase.com/v1/projects/lkjhgfdsapoiuytrewqa/health?"
                                           "services=db,auth,storage,realtime,rest&timeout_ms=5000";

// GoogleTest builds a new fixture for each test, so queued answers and request counts do not carry
// over between tests. Within one test, all calls on the client share them.
class SupabaseClientTest : public testing::Test {
protected:
    // Queues one list answer per call, tied to the projects URL. A test that fetches three times
    // must therefore call this three times.
    void enqueueProjects() {
        session->enqueueFor(kSupabaseProjectsUrl,
                            {200, {}, test::readFile(test::projectFixture("supabase/projects.json"))});
    }

    // Must stay declared before the client: members are initialized in declaration order, and the
    // client is built from this pointer. The test keeps its own reference so it can queue answers
    // and read the requests back.
    std::shared_ptr<test::FakeHttpSession> session = std::make_shared<test::FakeHttpSession>();
    SupabaseClient client{session};
};

// Shared by the list and health checks, since both requests must carry the same method, token and
// user agent.
void expectSupabaseHeaders(const HttpRequest& request) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.headers.value("Authorization"), std::string("Bearer ") + kSupabaseToken);
    EXPECT_EQ(request.headers.value("User-Agent"), "Quillbrook/1.0");
}

TEST_F(SupabaseClientTest, ListsProjectsWithOneRequest) {
    enqueueProjects();
    const auto projects = client.projects(kSupabaseToken);
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].label(), "Shop (lkjhgfdsapoiuytrewqa)");
    ASSERT_EQ(session->requestCount(), 1u);
    EXPECT_EQ(session->lastRequest().url, kSupabaseProjectsUrl);
    expectSupabaseHeaders(session->lastRequest());
}

TEST_F(SupabaseClientTest, FetchReadsTheProjectThenItsHealth) {
    enqueueProjects();
    session->enqueueFor(kSupabaseHealthUrl,
                        {200, {}, test::readFile(test::projectFixture("supabase/health.json"))});
    // The blanks and line feed around the reference are trimmed before matching; the health URL
    // checked below holds the bare id.
    const SupabaseSnapshot snapshot = client.fetch("  lkjhgfdsapoiuytrewqa \n", kSupabaseToken);

    const auto requests = session->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, kSupabaseProjectsUrl);
    EXPECT_EQ(requests[1].url, kSupabaseHealthUrl);
    for (const HttpRequest& request : requests)
        expectSupabaseHeaders(request);

    EXPECT_EQ(snapshot.project.name, "Shop");
    ASSERT_EQ(snapshot.services.size(), 5u);
    EXPECT_EQ(snapshot.services[0].name, "db");
    // Two of the five services are unhealthy. The size is asserted first so that the index below
    // cannot run past the end.
    ASSERT_EQ(snapshot.unhealthy().size(), 2u);
    EXPECT_EQ(snapshot.unhealthy()[0].name, "storage");
}

TEST_F(SupabaseClientTest, APausedProjectIsNotAskedForItsHealth) {
    enqueueProjects();
    // This id is the fixture's paused project. No health answer is queued, and the count of one
    // shows that none was requested.
    const SupabaseSnapshot snapshot = client.fetch("qazwsxedcrfvtgbyhnuj", kSupabaseToken);
    EXPECT_TRUE(snapshot.project.isPaused());
    EXPECT_TRUE(snapshot.services.empty());
    EXPECT_EQ(session->requestCount(), 1u);
}

TEST_F(SupabaseClientTest, ProjectsWithAnyOtherStatusAreAskedForTheirHealth) {
    // Each status is raw JSON, which is why the words carry their own quotes: the first case
    // yields "status":null, the second "status":"COMING_UP". Only an exact INACTIVE counts as
    // paused, so "Inactive" still leads to a health request.
    for (const char* status : {"null", "\"COMING_UP\"", "\"Inactive\"", "\"PAUSING\""}) {
        SCOPED_TRACE(status);
        session->enqueue(200, {}, std::string(R"([{"id":"abc","name":"Shop","status":)") + status + "}]");
        session->enqueue(200, {}, R"([{"name":"db","healthy":true}])");
        EXPECT_EQ(client.fetch("abc", kSupabaseToken).services.size(), 1u);
    }
    // Four statuses with a list and a health request each make eight.
    EXPECT_EQ(session->requestCount(), 8u);
}

TEST_F(SupabaseClientTest, AFailedHealthReadLeavesTheServicesEmpty) {
    // Each entry holds a response or an exception to raise instead. The cases cover HTTP errors, a
    // null body, a record lacking "healthy", a body that is not JSON, and a timeout. All must look
    // the same to the caller.
    const std::vector<test::FakeHttpSession::Answer> failures = {
        {{500, {}, ""}, nullptr},
        {{401, {}, ""}, nullptr},
        {{404, {}, ""}, nullptr},
        {{429, {{"Retry-After", "30"}}, ""}, nullptr},
        {{200, {}, "null"}, nullptr},
        {{200, {}, R"([{"name":"db"}])"}, nullptr},
        {{200, {}, "<html>"}, nullptr},
        {{}, std::make_exception_ptr(TransportError(TransportError::Kind::timedOut))},
    };
    for (std::size_t i = 0; i < failures.size(); ++i) {
        SCOPED_TRACE(i);
        // Each case on its own client: the 429 above leaves a pause behind.
        auto fresh = std::make_shared<test::FakeHttpSession>();
        const SupabaseClient freshClient(fresh);
        fresh->enqueue(200, {}, R"([{"id":"abc","name":"Shop","status":"ACTIVE_HEALTHY"}])");
        if (failures[i].error)
            fresh->enqueueError(failures[i].error);
        else
            fresh->enqueue(failures[i].response);
        const SupabaseSnapshot snapshot = freshClient.fetch("abc", kSupabaseToken);
        EXPECT_EQ(snapshot.project.id, "abc");
        EXPECT_TRUE(snapshot.services.empty());
        // Two requests mean the health read was attempted once and not repeated after the failure.
        EXPECT_EQ(fresh->requestCount(), 2u);
    }
}

TEST_F(SupabaseClientTest, ChecksTheTokenForm) {
    // The shortest accepted token is the four-character prefix plus seven more. The prefix is
    // case-sensitive, and blanks are refused rather than trimmed, unlike those around a reference.
    // The literal with \x7F is split in two because a hex escape would otherwise swallow the "def"
    // that follows it.
    const struct {
        std::string token;
        bool valid;
    } cases[] = {
        {"sbp_abcdefg", true}, // 11 characters
        {"sbp_abcdef", false}, // 10
        {"sbp_abcdefg\n", false},
        {" sbp_abcdefg", false},
        {"sbp_abc defg", false},
        {"sbp_abc\x7F"
         "defg",
         false},
        {"SBP_abcdefg", false},
        {"sb_abcdefgh", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.token));
        EXPECT_EQ(!test::thrown<IntegrationError>([&] { SupabaseClient::validateToken(c.token); }), c.valid);
        if (!c.valid) {
            EXPECT_EQ(test::thrown<IntegrationError>([&] { client.projects(c.token); }),
                      IntegrationError(IntegrationError::Kind::invalidKey));
            // Both arguments are bad here. Getting invalidKey shows that the token is checked
            // before the reference.
            EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch("not valid!", c.token); }),
                      IntegrationError(IntegrationError::Kind::invalidKey));
        }
    }
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(SupabaseClientTest, RefusesReferencesThatAreNotLettersAndNumbers) {
    // Blank input is empty after trimming, and 41 letters are one over the longest accepted
    // length. The rest contain something other than letters and digits, including a byte that is
    // not valid UTF-8 and a combining mark with no letter of its own kind.
    const std::string refused[] = {
        "",
        "   ",
        std::string(41, 'a'),
        "abc-def",
        "abc_def",
        "abc def",
        "abc/def",
        "..",
        "abc%2F",
        "abc?x",
        "abc\xFF",
        "abc\xCC\x81", // combining accent
    };
    for (const std::string& reference : refused) {
        SCOPED_TRACE(testing::PrintToString(reference));
        EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch(reference, kSupabaseToken); }),
                  IntegrationError::invalidProject(IntegrationError::Project::supabase));
    }
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(SupabaseClientTest, AReferenceThatIsNotAmongTheProjectsFailsAfterOneRequest) {
    // These pass the form check, so the list has to be read before they can fail: 40 letters is
    // the longest length allowed, an accented letter counts as a letter, and the uppercase id
    // shows that matching is case-sensitive.
    for (const std::string& reference :
         {std::string(40, 'a'), std::string("LKJHGFDSAPOIUYTREWQA"), std::string("caf\xC3\xA9")}) {
        SCOPED_TRACE(reference);
        enqueueProjects();
        EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch(reference, kSupabaseToken); }),
                  IntegrationError::invalidProject(IntegrationError::Project::supabaseUnknown));
    }
    EXPECT_EQ(session->requestCount(), 3u);
}

TEST_F(SupabaseClientTest, UnicodeReferencesAreSentPercentEncoded) {
    session->enqueue(200, {}, R"([{"id":"caf\u00e9","name":"Caf\u00e9"}])");
    session->enqueue(200, {}, "[]");
    EXPECT_EQ(client.fetch("caf\xC3\xA9", kSupabaseToken).project.name, "Caf\xC3\xA9");
    EXPECT_EQ(session->lastRequest().url.rfind("https://api.supabase.com/v1/projects/caf%C3%A9/health?", 0),
              0u);
}

TEST_F(SupabaseClientTest, ProjectListFailuresEndTheFetch) {
    // A 204 is an error too, although it is in the success range, because the list needs a body.
    // The last two cases answer 200 but have the wrong shape or lack a name.
    const struct {
        int status;
        std::string body;
        IntegrationError error;
    } cases[] = {
        {401, "", IntegrationError(IntegrationError::Kind::unauthorized)},
        {403, "", IntegrationError(IntegrationError::Kind::unauthorized)},
        {404, "", IntegrationError(IntegrationError::Kind::response)},
        {500, "", IntegrationError::status(500)},
        {204, "", IntegrationError::status(204)},
        {200, R"({"message":"ok"})", IntegrationError(IntegrationError::Kind::response)},
        {200, R"([{"id":"abc"}])", IntegrationError(IntegrationError::Kind::response)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Queued again before the second call, since each call uses up one answer.
        session->enqueue(c.status, {}, c.body);
        EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch("abc", kSupabaseToken); }), c.error);
        session->enqueue(c.status, {}, c.body);
        EXPECT_EQ(test::thrown<IntegrationError>([&] { client.projects(kSupabaseToken); }), c.error);
    }
    EXPECT_EQ(session->requestCount(), 2 * std::size(cases));

    // Kept last because a 429 makes the client pause, which would disturb later calls on this
    // shared client.
    session->enqueue(429, {}, "");
    EXPECT_EQ(test::thrown<IntegrationError>([&] { client.fetch("abc", kSupabaseToken); }),
              IntegrationError(IntegrationError::Kind::rateLimited));
}

TEST_F(SupabaseClientTest, CancellationDuringTheProjectListEndsTheFetch) {
    CancellationToken cancellation;
    // Cancels while the list request is being sent. The list answer is queued and valid, so the
    // exception comes from the cancellation, and the count shows that no health request followed.
    session->setOnSend([&](const HttpRequest&, const CancellationToken&) { cancellation.cancel(); });
    enqueueProjects();
    EXPECT_TRUE(test::thrown<CancelledError>(
        [&] { client.fetch("lkjhgfdsapoiuytrewqa", kSupabaseToken, cancellation); }));
    EXPECT_EQ(session->requestCount(), 1u);
}

} // namespace
} // namespace quillbrook
