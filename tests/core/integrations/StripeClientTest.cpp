/*
 * Drives the Stripe client against a fake HTTP session that holds queued answers and records the
 * requests, so the tests can check both the snapshot and the exact traffic. A fetch reads three
 * cursor-paged lists in turn: balance transactions, subscriptions and customers. The transactions
 * are required, and a failure there ends the read. The other two are optional: when one is refused
 * or undecodable its fields stay empty, but a rate limit still fails the read. A test queues its
 * answers before it calls fetch, in the order in which the client will ask.
 */
#include "core/integrations/StripeClient.h"
#include "core/integrations/IntegrationError.h"
#include "core/json/StrictJson.h"
#include "core/transport/ProviderCooldown.h"
#include "support/FakeHttpSession.h"
#include "support/Files.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quillbrook::stripe_client_test {

using Kind = IntegrationError::Kind;
using test::FakeHttpSession;

constexpr std::int64_t kEndSeconds = 1719792000; // 2024-07-01T00:00:00Z
// The window is 30 days long, 30 * 86400 = 2592000 seconds. It includes its start and excludes its
// end.
constexpr std::int64_t kStartSeconds = kEndSeconds - 2592000;
// The extra 0.75 seconds must be dropped by the client, because the expected URLs carry the whole
// second kEndSeconds.
const Date kEnd = dateFromUnixSeconds(kEndSeconds + 0.75);
const std::string kKey = "rk_live_51Abc";
const std::string kBase = "https://api.stripe.com";

// The fee is fixed at 30 and net follows from it, so the default amount of 1000 nets 970.
nlohmann::json transaction(const std::string& id, std::int64_t created, std::int64_t amount = 1000,
                           const char* type = "charge", const char* currency = "usd") {
    return {{"id", id},
            {"object", "balance_transaction"},
            {"amount", amount},
            {"fee", 30},
            {"net", amount - 30},
            {"currency", currency},
            {"type", type},
            {"created", created},
            {"status", "available"}};
}

// The has_more flag is what makes the client ask for another page, with the id of the last row as
// its cursor. Rows must be a JSON array; a default-constructed json value would be written as
// null.
std::string page(const nlohmann::json& rows, bool hasMore) {
    return nlohmann::json{{"object", "list"}, {"data", rows}, {"has_more", hasMore}, {"url", "/v1/x"}}.dump();
}
// Takes a vector so that a braced list, even of a single row, becomes a JSON array of rows.
std::string rowsPage(const std::vector<nlohmann::json>& rows, bool hasMore) {
    return page(nlohmann::json(rows), hasMore);
}

// Numbers the ids without gaps, so the cursor of the next page is known in advance: prefix "c",
// from 100, count 100 ends at c199.
nlohmann::json idRows(const std::string& prefix, int from, int count) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = from; i < from + count; ++i)
        rows.push_back({{"id", prefix + std::to_string(i)}, {"object", "customer"}});
    return rows;
}

// Each row is an active subscription with one seat at 10 minor units a month, so n rows that count
// add 10 * n to the monthly revenue.
nlohmann::json subscriptionRows(int from, int count) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = from; i < from + count; ++i) {
        rows.push_back(
            {{"id", "sub_" + std::to_string(i)},
             {"status", "active"},
             {"start_date", kStartSeconds},
             {"items",
              {{"data",
                {{{"quantity", 1},
                  {"price",
                   {{"currency", "usd"}, {"unit_amount", 10}, {"recurring", {{"interval", "month"}}}}}}}}}}});
    }
    return rows;
}

// The brackets of created[gte] and created[lt] are percent-encoded and the parameters have a fixed
// order, because whole URLs are compared as text.
std::string transactionsUrl(const std::optional<std::string>& after = std::nullopt) {
    std::string url = kBase +
                      "/v1/balance_transactions?limit=100&created%5Bgte%5D=" + std::to_string(kStartSeconds) +
                      "&created%5Blt%5D=" + std::to_string(kEndSeconds);
    return after ? url + "&starting_after=" + *after : url;
}
// Asks for every status, since the recurring history also needs subscriptions that have ended.
// There is no created range here: one that began before the window can still be live in it.
std::string subscriptionsUrl(const std::optional<std::string>& after = std::nullopt) {
    std::string url = kBase + "/v1/subscriptions?status=all&limit=100";
    return after ? url + "&starting_after=" + *after : url;
}
std::string customersUrl(const std::optional<std::string>& after = std::nullopt) {
    std::string url = kBase + "/v1/customers?limit=100&created%5Bgte%5D=" + std::to_string(kStartSeconds) +
                      "&created%5Blt%5D=" + std::to_string(kEndSeconds);
    return after ? url + "&starting_after=" + *after : url;
}

// The test and the client share one session, so answers can be queued and requests inspected after
// the client is built. A case that replaces the session must also build a new client, or the
// client would go on using the old one.
class StripeClientTest : public testing::Test {
protected:
    std::shared_ptr<FakeHttpSession> session = std::make_shared<FakeHttpSession>();
    // Declared after the session because members are initialised in declaration order and the
    // client is built from it.
    StripeClient client{session};
    CancellationToken token;

    void answerTransactions(const std::string& body) {
        session->enqueueFor(transactionsUrl(), {200, {}, body});
    }
    // Lets a test about transactions run fetch to its end. Both lists answer with an empty last
    // page, so the snapshot gets an empty recurring list and 0 new customers rather than missing
    // values.
    void answerEmptyExtras() {
        session->enqueueFor(subscriptionsUrl(), {200, {}, page(nlohmann::json::array(), false)});
        session->enqueueFor(customersUrl(), {200, {}, page(nlohmann::json::array(), false)});
    }
    // Reduces a fetch to the kind of its failure, with nullopt for success. An exception that is
    // not an IntegrationError passes through and fails the test.
    std::optional<Kind> failure() {
        try {
            client.fetch(kKey, kEnd, token);
        } catch (const IntegrationError& error) {
            return error.kind();
        }
        return std::nullopt;
    }
};

TEST_F(StripeClientTest, KeyFormIsCheckedBeforeAnyRequest) {
    struct Case {
        std::string key;
        bool passes;
    };
    // The shortest key that passes has five characters after its prefix: abcd fails, abcde passes.
    // Only the two rk_ prefixes are accepted, however long another key is. Spaces and control
    // characters are refused anywhere; a line break in particular would end the Authorization
    // header that carries the key. The literal with \x01 is split in two because d and e are hex
    // digits and would otherwise join the escape.
    const Case cases[] = {
        {"rk_live_abcd", false},
        {"rk_live_abcde", true},
        {"rk_test_abcde", true},
        {"sk_live_abcdefghij", false},
        {"pk_test_abcdefghij", false},
        {"rk_live_abcde\n", false},
        {"rk_live_ab cde", false},
        {" rk_live_abcde", false},
        {"rk_live_abc\x01"
         "de",
         false},
        {"rk_live_abcde\r\nX-Evil: 1", false},
    };
    for (const Case& c : cases) {
        // PrintToString escapes control characters, so the trace of a failing key stays readable.
        SCOPED_TRACE(testing::PrintToString(c.key));
        if (c.passes) {
            EXPECT_NO_THROW(StripeClient::validateKey(c.key));
        } else {
            EXPECT_THROW(StripeClient::validateKey(c.key), IntegrationError);
            EXPECT_THROW(client.fetch(c.key, kEnd, token), IntegrationError);
        }
    }
    EXPECT_EQ(session->requestCount(), 0u);
}

TEST_F(StripeClientTest, SendsTheExactRequestsInOrder) {
    // The two rows sit on the edges of the window: its first second, and the last second before
    // its end. The second row is the last on the page, so txn_2 becomes the cursor.
    session->enqueueFor(
        transactionsUrl(),
        {200,
         {},
         rowsPage({transaction("txn_1", kStartSeconds), transaction("txn_2", kEndSeconds - 1)}, true)});
    session->enqueueFor(transactionsUrl("txn_2"),
                        {200, {}, rowsPage({transaction("txn_3", kStartSeconds + 10)}, false)});
    session->enqueueFor(subscriptionsUrl(), {200, {}, page(subscriptionRows(0, 1), true)});
    // An announced page may turn out empty, as long as it does not announce yet another one.
    session->enqueueFor(subscriptionsUrl("sub_0"), {200, {}, page(nlohmann::json::array(), false)});
    session->enqueueFor(customersUrl(), {200, {}, page(idRows("cus_", 0, 2), false)});

    client.fetch(kKey, kEnd, token);

    const std::vector<HttpRequest> requests = session->requests();
    // Each list is read to its last page before the next list is started.
    const std::vector<std::string> urls = {transactionsUrl(), transactionsUrl("txn_2"), subscriptionsUrl(),
                                           subscriptionsUrl("sub_0"), customersUrl()};
    ASSERT_EQ(requests.size(), urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].url, urls[i]);
        // Compares the whole header map, so an additional header would fail here as well.
        EXPECT_EQ(requests[i].headers,
                  (HttpHeaders{{"Authorization", "Bearer " + kKey}, {"Stripe-Version", "2024-06-20"}}));
        EXPECT_FALSE(requests[i].headers.contains("User-Agent"));
        EXPECT_TRUE(requests[i].body.empty());
    }
}

TEST_F(StripeClientTest, AssemblesTheSnapshotFromProjectFixtures) {
    const std::string transactions =
        test::readFile(test::projectFixture("stripe/balance_transactions_page.json"));
    const std::string subscriptions = test::readFile(test::projectFixture("stripe/subscriptions_page.json"));
    const std::string customers = test::readFile(test::projectFixture("stripe/customers_page.json"));
    ASSERT_FALSE(transactions.empty());
    // The fixture page announces more; the second page ends the list.
    const Date end = dateFromUnixSeconds(1719100800); // 2024-06-23T00:00:00Z
    // This window runs from 2024-05-24 to 2024-06-23. The URL helpers for transactions and
    // customers are tied to kStartSeconds and kEndSeconds, so those two URLs are written out; the
    // subscriptions URL has no dates and can be reused.
    const std::int64_t start = 1719100800 - 2592000;
    const std::string txUrl = kBase +
                              "/v1/balance_transactions?limit=100&created%5Bgte%5D=" + std::to_string(start) +
                              "&created%5Blt%5D=1719100800";
    session->enqueueFor(txUrl, {200, {}, transactions});
    session->enqueueFor(txUrl + "&starting_after=txn_3PgdDdB7WZ01zgkWPayment1",
                        {200, {}, page(nlohmann::json::array(), false)});
    session->enqueueFor(subscriptionsUrl(), {200, {}, subscriptions});
    session->enqueueFor(kBase + "/v1/customers?limit=100&created%5Bgte%5D=" + std::to_string(start) +
                            "&created%5Blt%5D=1719100800",
                        {200, {}, customers});

    // Taken before the read to give fetchedAt a lower bound, since its exact value depends on the
    // clock.
    const Date before = currentDate();
    const StripeSnapshot snapshot = client.fetch("rk_test_51Xyz", end, token);

    // Refunds are a negative sum kept apart from the charges. For USD the figures fit together as
    // 2000 - 500 - 88 = 1412, and the count of 2 includes the refund.
    EXPECT_EQ(snapshot.totals,
              (std::vector<PaymentTotals>{{"EUR", 1500, 0, 47, 1453, 1}, {"USD", 2000, -500, 88, 1412, 2}}));
    ASSERT_EQ(snapshot.daily.size(), 60u); // two currencies, 30 days each
    // The series is grouped by currency, EUR first, with the days ascending in each group. Index
    // 28 is therefore day 28 of EUR, 2024-06-21, and index 57 = 30 + 27 is day 27 of USD,
    // 2024-06-20.
    EXPECT_EQ(snapshot.daily[28], (DailyNet{dateFromUnixSeconds(1718928000), "EUR", 1453}));
    EXPECT_EQ(snapshot.daily[57], (DailyNet{dateFromUnixSeconds(1718841600), "USD", 1412}));
    // Three seats at 9.00 a month, and 120.00 a year; the canceled weekly plan is not live.
    ASSERT_TRUE(snapshot.recurring);
    // In minor units this is 3 * 900 = 2700 for USD and 12000 / 12 = 1000 for EUR.
    EXPECT_EQ(*snapshot.recurring, (std::vector<RecurringRevenue>{{"EUR", 1000, 1}, {"USD", 2700, 1}}));
    // The history has the same layout, so 30 + 21 below is day 21 of USD. A price of 1000 every
    // two weeks comes to 1000 * 52 / 12 / 2 = 2166.67 a month, rounded to 2167.
    ASSERT_EQ(snapshot.recurringHistory.size(), 60u);
    // 2024-06-14 ends before the weekly plan ended on 2024-06-15: 2700 + 2 weeks of 10.00.
    EXPECT_EQ(snapshot.recurringHistory[30 + 21],
              (DailyMRR{dateFromUnixSeconds(1718323200), "USD", 2700 + 2167, 2}));
    EXPECT_EQ(snapshot.newCustomers, 2);
    EXPECT_EQ(snapshot.start, dateFromUnixSeconds(static_cast<double>(start)));
    EXPECT_EQ(snapshot.end, end);
    // This read uses an rk_test_ key; the reads with the live key leave the field false.
    EXPECT_TRUE(snapshot.testMode);
    EXPECT_GE(snapshot.fetchedAt, before);
}

TEST_F(StripeClientTest, DecodesTheProvidersExampleAnswers) {
    const auto folder = test::providerExamples("stripe");
    const std::string transactions = test::readFile(folder / "balance-transactions-list.json");
    const std::string subscriptions = test::readFile(folder / "subscriptions-list.json");
    const std::string customers = test::readFile(folder / "customers-list.json");
    ASSERT_FALSE(transactions.empty() || subscriptions.empty() || customers.empty()) << folder;

    // The examples are dated 1234567890; end the window just after.
    const std::int64_t endSeconds = 1234567891;
    const std::string range = "created%5Bgte%5D=" + std::to_string(endSeconds - 2592000) +
                              "&created%5Blt%5D=" + std::to_string(endSeconds);
    session->enqueueFor(kBase + "/v1/balance_transactions?limit=100&" + range, {200, {}, transactions});
    session->enqueueFor(subscriptionsUrl(), {200, {}, subscriptions});
    session->enqueueFor(kBase + "/v1/customers?limit=100&" + range, {200, {}, customers});

    const StripeSnapshot snapshot =
        client.fetch(kKey, dateFromUnixSeconds(static_cast<double>(endSeconds)), token);
    EXPECT_EQ(snapshot.totals, (std::vector<PaymentTotals>{{"USD", 100, 0, 0, 100, 1}}));
    ASSERT_TRUE(snapshot.recurring);
    EXPECT_EQ(*snapshot.recurring, (std::vector<RecurringRevenue>{{"USD", 2000, 1}}));
    EXPECT_EQ(snapshot.newCustomers, 1);
    EXPECT_FALSE(snapshot.testMode);
}

TEST_F(StripeClientTest, TransactionStatusesMapToErrors) {
    // Only 200 is a success: 201 and 302 fail like 404 and 500, and the error keeps their number.
    // Both 401 and 403 become the unauthorized kind, without a number.
    const std::pair<int, IntegrationError> cases[] = {
        {401, IntegrationError(Kind::unauthorized)}, {403, IntegrationError(Kind::unauthorized)},
        {404, IntegrationError::status(404)},        {500, IntegrationError::status(500)},
        {201, IntegrationError::status(201)},        {302, IntegrationError::status(302)},
        {429, IntegrationError(Kind::rateLimited)}, // last: it starts a pause for the key
    };
    for (const auto& [status, expected] : cases) {
        SCOPED_TRACE(status);
        session->enqueue(status, {}, "{}");
        try {
            client.fetch(kKey, kEnd, token);
            ADD_FAILURE() << "no error";
        } catch (const IntegrationError& error) {
            EXPECT_EQ(error, expected);
        }
    }
    EXPECT_EQ(session->requestCount(), std::size(cases)); // the optional lists are never asked
}

TEST_F(StripeClientTest, RowsOutsideTheWindowOrRepeatedFailTheRead) {
    struct Case {
        const char* name;
        std::vector<std::string> pages; // answered in order
        std::optional<Kind> expected;
    };
    // Builds a page of one row. When more is announced, that row's id is also the next cursor.
    const auto one = [](const char* id, std::int64_t created, bool more) {
        return rowsPage({transaction(id, created)}, more);
    };
    const std::string empty = page(nlohmann::json::array(), false);
    const Case cases[] = {
        {"created at start", {one("t1", kStartSeconds, false), empty, empty}, std::nullopt},
        {"created at end", {one("t1", kEndSeconds, false)}, Kind::response},
        {"created before start", {one("t1", kStartSeconds - 1, false)}, Kind::response},
        {"same id on one page",
         {rowsPage({transaction("t1", kStartSeconds), transaction("t1", kStartSeconds)}, false)},
         Kind::response},
        {"same id on a later page",
         {one("t1", kStartSeconds, true), one("t1", kStartSeconds, false)},
         Kind::response},
        {"more announced on an empty page", {page(nlohmann::json::array(), true)}, Kind::incomplete},
        // A page ending on its own cursor repeats a row, and fails as a repeat.
        {"cursor repeated",
         {one("t1", kStartSeconds, true),
          rowsPage({transaction("t2", kStartSeconds), transaction("t1", kStartSeconds)}, true)},
         Kind::response},
        {"malformed currency of a counted row",
         {rowsPage({transaction("t1", kStartSeconds, 10, "charge", "usd1")}, false), empty, empty},
         Kind::response},
        {"malformed currency of another type",
         {rowsPage({transaction("t1", kStartSeconds, 10, "payout", "??")}, false), empty, empty},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session and client for each case keep unused answers and stored state from
        // reaching the next one.
        session = std::make_shared<FakeHttpSession>();
        client = StripeClient(session);
        for (const std::string& body : c.pages)
            session->enqueue(200, {}, body);
        EXPECT_EQ(failure(), c.expected);
    }
}

TEST_F(StripeClientTest, ReadsAtMostOneHundredTransactionPages) {
    // The hundredth page still announces more, so the read fails as incomplete instead of
    // returning totals that lack rows.
    for (int i = 0; i < 100; ++i)
        session->enqueue(200, {}, rowsPage({transaction("t" + std::to_string(i), kStartSeconds + i)}, true));
    EXPECT_EQ(failure(), Kind::incomplete);
    EXPECT_EQ(session->requestCount(), 100u);

    session = std::make_shared<FakeHttpSession>();
    client = StripeClient(session);
    // The other side of the limit: page 99, the hundredth, announces nothing more, so the same
    // number of requests is a complete read with one counted row from each page.
    for (int i = 0; i < 100; ++i)
        session->enqueue(200, {},
                         rowsPage({transaction("t" + std::to_string(i), kStartSeconds + i)}, i < 99));
    answerEmptyExtras();
    const StripeSnapshot snapshot = client.fetch(kKey, kEnd, token);
    ASSERT_EQ(snapshot.totals.size(), 1u);
    EXPECT_EQ(snapshot.totals[0].count, 100);
}

TEST_F(StripeClientTest, UndecodableTransactionPagePassesTheDecoderErrorAndForgetsTheStoredAnswer) {
    // The ETag allows an answer to be revalidated later with If-None-Match. Without it, the check
    // that the header is absent would prove nothing.
    const HttpHeaders etag{{"ETag", "\"v1\""}};
    nlohmann::json wrongType = transaction("t1", kStartSeconds);
    wrongType["amount"] = "1";
    const std::vector<std::string> bodies = {
        "not json",
        rowsPage({{{"id", "t1"}, {"amount", 1}}}, false), // missing keys
        rowsPage({wrongType}, false),
        nlohmann::json{{"data", nlohmann::json::array()}}.dump(), // no has_more
        nlohmann::json{{"data", nlohmann::json::array()}, {"has_more", "false"}}.dump(),
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        session->enqueueFor(transactionsUrl(), {200, etag, body});
        EXPECT_THROW(client.fetch(kKey, kEnd, token), DecodingError);
        // The next read asks afresh instead of revalidating the bad body.
        session->enqueueFor(transactionsUrl(), {500, {}, ""});
        // The 500 is queued only to end the second read at once; what matters is the request that
        // it answered.
        EXPECT_THROW(client.fetch(kKey, kEnd, token), IntegrationError);
        EXPECT_FALSE(session->lastRequest().headers.contains("If-None-Match"));
    }
}

TEST_F(StripeClientTest, UnknownKeysAreIgnored) {
    nlohmann::json row = transaction("t1", kStartSeconds);
    // Stripe treats new fields as a compatible change, so a key the client does not know, even one
    // with a nested object, must not fail the decoding.
    row["surprise"] = {{"nested", true}};
    answerTransactions(rowsPage({row}, false));
    answerEmptyExtras();
    EXPECT_EQ(client.fetch(kKey, kEnd, token).totals.size(), 1u);
}

TEST_F(StripeClientTest, OptionalListsFallAwayWithoutFailingTheRead) {
    struct Case {
        const char* name;
        std::vector<HttpResponse> subscriptions;
        std::vector<HttpResponse> customers;
        // Here nullopt means that the list could not be read, and an empty vector that it was read
        // and held nothing. The two must stay distinct, or a refused permission would look like an
        // account without revenue.
        std::optional<std::vector<RecurringRevenue>> recurring;
        std::size_t historyEntries;
        std::optional<std::int64_t> newCustomers;
    };
    const std::string empty = page(nlohmann::json::array(), false);
    // A list that breaks off is dropped whole: when the second page is refused, the row of the
    // first page is not reported either, so a figure is missing rather than too small. The
    // customers over three full reads add up to 100 + 100 + 7 = 207.
    const Case cases[] = {
        {"no permission", {{403, {}, "{}"}}, {{401, {}, "{}"}}, std::nullopt, 0, std::nullopt},
        {"not found", {{404, {}, ""}}, {{500, {}, ""}}, std::nullopt, 0, std::nullopt},
        {"undecodable",
         {{200, {}, "[]"}},
         {{200, {}, rowsPage({{{"object", "customer"}}}, false)}},
         std::nullopt,
         0,
         std::nullopt},
        {"second page refused",
         {{200, {}, page(subscriptionRows(0, 1), true)}, {403, {}, ""}},
         {{200, {}, page(idRows("c", 0, 1), true)}, {403, {}, ""}},
         std::nullopt,
         0,
         std::nullopt},
        {"empty accounts", {{200, {}, empty}}, {{200, {}, empty}}, std::vector<RecurringRevenue>{}, 0, 0},
        {"customers over pages",
         {{200, {}, empty}},
         {{200, {}, page(idRows("c", 0, 100), true)},
          {200, {}, page(idRows("c", 100, 100), true)},
          {200, {}, page(idRows("c", 200, 7), false)}},
         std::vector<RecurringRevenue>{},
         0,
         207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session = std::make_shared<FakeHttpSession>();
        client = StripeClient(session);
        answerTransactions(rowsPage({transaction("t1", kStartSeconds)}, false));
        // These answers are queued without a URL, so they must stand in the order of the requests:
        // all subscription pages before the first customer page.
        for (const HttpResponse& response : c.subscriptions)
            session->enqueue(response);
        for (const HttpResponse& response : c.customers)
            session->enqueue(response);
        const StripeSnapshot snapshot = client.fetch(kKey, kEnd, token);
        EXPECT_EQ(snapshot.recurring, c.recurring);
        // The history has no missing state of its own: it is empty both when the list failed and
        // when it held nothing.
        EXPECT_EQ(snapshot.recurringHistory.size(), c.historyEntries);
        EXPECT_EQ(snapshot.newCustomers, c.newCustomers);
        EXPECT_EQ(snapshot.totals.size(), 1u);
        // An answer left over would mean that the client stopped before the page the case is
        // about.
        EXPECT_EQ(session->pendingAnswers(), 0u);
    }
}

TEST_F(StripeClientTest, OptionalListsStopAfterTenPages) {
    answerTransactions(page(nlohmann::json::array(), false));
    // Eleven pages are queued so that an eleventh request would find an answer and show up in the
    // count. Page i starts at id i * 100, and its cursor is the id just before that: sub_99 for
    // the second page, sub_199 for the third.
    for (int i = 0; i < 11; ++i)
        session->enqueueFor(
            subscriptionsUrl(i == 0 ? std::nullopt
                                    : std::optional<std::string>("sub_" + std::to_string(i * 100 - 1))),
            {200, {}, page(subscriptionRows(i * 100, i < 10 ? 100 : 50), i < 10)});
    // Every customer page announces more, so only the page limit can end this list.
    for (int i = 0; i < 11; ++i)
        session->enqueueFor(customersUrl(i == 0
                                             ? std::nullopt
                                             : std::optional<std::string>("c" + std::to_string(i * 100 - 1))),
                            {200, {}, page(idRows("c", i * 100, 100), true)});
    const StripeSnapshot snapshot = client.fetch(kKey, kEnd, token);
    ASSERT_TRUE(snapshot.recurring);
    // Ten pages of 100 rows at 10 each give 10000 from 1000 subscriptions. Reaching the limit
    // keeps what was read, unlike a refused page, which drops the list, and unlike the
    // transactions, which fail as incomplete.
    EXPECT_EQ(*snapshot.recurring, (std::vector<RecurringRevenue>{{"USD", 10000, 1000}}));
    EXPECT_EQ(snapshot.newCustomers, 1000);
    EXPECT_EQ(session->requestCount(), 21u); // one transaction page, ten of each list
}

TEST_F(StripeClientTest, RateLimitOnAnOptionalListFailsTheRead) {
    answerTransactions(rowsPage({transaction("t1", kStartSeconds)}, false));
    session->enqueueFor(subscriptionsUrl(), {200, {}, page(nlohmann::json::array(), false)});
    // A rate limit holds for the key and not just for this list, so it is not swallowed the way
    // 401, 403, 404 and 500 are.
    session->enqueueFor(customersUrl(), {429, {{"Retry-After", "120"}}, ""});
    EXPECT_EQ(failure(), Kind::rateLimited);

    // The transport now holds the pause for this key and refuses before sending.
    const auto retry = client.retryDate(kKey);
    ASSERT_TRUE(retry);
    // Retry-After asks for 120 seconds; comparing with 100 leaves room for the time that the test
    // itself takes.
    EXPECT_GT(*retry, currentDate() + Seconds(100));
    const std::size_t sent = session->requestCount();
    EXPECT_THROW(client.fetch(kKey, kEnd, token), ProviderCooldown);
    EXPECT_EQ(session->requestCount(), sent);
    // The pause belongs to one key, so a different key has no retry date.
    EXPECT_FALSE(client.retryDate("rk_live_other"));
}

TEST_F(StripeClientTest, CancellationStopsBetweenPages) {
    token.cancel();
    EXPECT_THROW(client.fetch(kKey, kEnd, token), CancelledError);
    EXPECT_EQ(session->requestCount(), 0u);

    // A new token is needed, as the cancelled one would end this half before its first request
    // too.
    token = CancellationToken();
    session->enqueue(200, {}, rowsPage({transaction("t1", kStartSeconds)}, true));
    // Cancels from inside the first send. That page announces more, so a count of one request
    // shows that the token is checked again before the next page.
    session->setOnSend([&](const HttpRequest&, const CancellationToken&) { token.cancel(); });
    EXPECT_THROW(client.fetch(kKey, kEnd, token), CancelledError);
    EXPECT_EQ(session->requestCount(), 1u);
}

TEST_F(StripeClientTest, TransportErrorsPassUnchanged) {
    session->enqueueError(TransportError::Kind::timedOut);
    // The handler names TransportError alone, so a timeout wrapped in an unrelated type would
    // escape it and fail the test.
    try {
        client.fetch(kKey, kEnd, token);
        ADD_FAILURE() << "no error";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.kind(), TransportError::Kind::timedOut);
    }
}

TEST_F(StripeClientTest, TotalsThatLeaveTheRangeFailWithOverflow) {
    // This is 2^62. Each row fits by itself, but two of them make 2^63, one more than the largest
    // signed 64-bit value.
    const std::int64_t half = 4611686018427387904;
    answerTransactions(
        rowsPage({transaction("t1", kStartSeconds, half), transaction("t2", kStartSeconds, half)}, false));
    answerEmptyExtras();
    EXPECT_EQ(failure(), Kind::overflow);
}

} // namespace quillbrook::stripe_client_test
