/*
 * Drives the caching transport through a scripted session and a hand-moved clock, so revalidation,
 * pauses and poll intervals are checked without network or waiting. A test queues an answer, sends
 * a request and then looks at both ends: what the caller got back, and what the session was last
 * asked to send, above all its If-None-Match header. An answer has to be queued before the request
 * that consumes it. Stored answers and pauses carry over from step to step within a test, so the
 * order of the steps matters. The closing tests go through a small client class whose copies share
 * one transport.
 */
#include "core/transport/ConditionalTransport.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/TransportClient.h"
#include "core/transport/TransportError.h"

#include "support/FakeHttpSession.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace quillbrook {
namespace {

using test::FakeHttpSession;
using test::ManualClock;

// The two URLs differ in path but not in host, which separates what is kept per URL (answers, poll
// intervals) from what is kept per credential (pauses).
constexpr const char* kListUrl = "https://api.example.com/repos/o/r/pulls?state=open&per_page=50";
constexpr const char* kOtherUrl = "https://api.example.com/repos/o/r/actions/runs?per_page=20";

// The credential is the whole Authorization value, so the default token is asked about later as
// "Bearer t0ken". Passing nullopt leaves the header out, which is a key of its own; an empty
// string would still send "Bearer ".
HttpRequest transportGet(const std::string& url, std::optional<std::string> token = "t0ken") {
    HttpRequest request;
    request.url = url;
    request.headers.add("Accept", "application/json");
    if (token)
        request.headers.add("Authorization", "Bearer " + *token);
    return request;
}

// nullopt leaves the ETag header out, while an empty string adds one with an empty value. The
// cacheability cases need both.
HttpResponse transportOk(std::string body, std::optional<std::string> etag) {
    HttpResponse response{200, {{"Content-Type", "application/json"}}, std::move(body)};
    if (etag)
        response.headers.add("ETag", *etag);
    return response;
}

class ConditionalTransportTest : public ::testing::Test {
protected:
    // The session and the clock must stay declared above the transport: members are initialized in
    // declaration order and the transport's initializer uses both. The fixture keeps its own
    // pointer to the session to queue answers and inspect requests.
    std::shared_ptr<FakeHttpSession> session = std::make_shared<FakeHttpSession>();
    ManualClock clock;
    ConditionalTransport transport{session, clock.function()};
    CancellationToken cancellation;

    HttpResponse get(const std::string& url, std::optional<std::string> token = "t0ken") {
        return transport.data(transportGet(url, std::move(token)), cancellation);
    }
    std::optional<std::string> lastIfNoneMatch() const {
        return session->lastRequest().headers.value("If-None-Match");
    }
};

TEST_F(ConditionalTransportTest, RevalidatesWithTheStoredETagByteForByteAndReplaysOn304) {
    // A strong tag, a weak one and one without the quotes HTTP asks for. All three must go back
    // exactly as received, so a transport that parsed or normalized tags would fail here.
    for (const std::string etag : {"\"33a64df551425fcc\"", "W/\"0815\"", "unquoted-tag"}) {
        SCOPED_TRACE(etag);
        // Without this the second and third rounds would open with the previous round's tag, and
        // the check that the first request carries no If-None-Match would fail.
        transport.clearCache();
        const HttpResponse first = transportOk("[1,2,3]", etag);
        session->enqueue(first);
        EXPECT_EQ(get(kListUrl).body, "[1,2,3]");
        EXPECT_FALSE(lastIfNoneMatch());

        // The extra header exists only on the 304, so it would show up in the header comparison
        // below if the two answers were merged.
        session->enqueue(304, {{"ETag", etag}, {"X-Only-On-304", "yes"}});
        const HttpResponse replayed = get(kListUrl);
        EXPECT_EQ(lastIfNoneMatch(), etag);
        EXPECT_EQ(replayed.status, 200);
        EXPECT_EQ(replayed.body, "[1,2,3]");
        EXPECT_EQ(replayed.headers, first.headers) << "the stored 200's headers, not the 304's";

        // The entry is unchanged by the 304: the next request revalidates the same way.
        session->enqueue(304, {});
        EXPECT_EQ(get(kListUrl).body, "[1,2,3]");
        EXPECT_EQ(lastIfNoneMatch(), etag);
    }
}

TEST_F(ConditionalTransportTest, KeysAnswersByUrlAndCredential) {
    session->enqueue(transportOk("mine", "\"a\""));
    get(kListUrl, "first");

    session->enqueue(transportOk("theirs", "\"b\""));
    get(kListUrl, "second");
    EXPECT_FALSE(lastIfNoneMatch()) << "another token is another key";

    session->enqueue(transportOk("public", "\"c\""));
    get(kListUrl, std::nullopt);
    EXPECT_FALSE(lastIfNoneMatch());

    session->enqueue(transportOk("other", "\"d\""));
    get(kOtherUrl, "first");
    EXPECT_FALSE(lastIfNoneMatch()) << "another URL is another key";

    // Four answers are stored by now. Only the one kept for this URL and this token may be
    // replayed; a key without the credential would hand one user's answer to another.
    session->enqueue(304, {});
    EXPECT_EQ(get(kListUrl, "second").body, "theirs");
    EXPECT_EQ(lastIfNoneMatch(), "\"b\"");
}

TEST_F(ConditionalTransportTest, StoresOnlyCacheable200sAndForgetsOnAnyOtherAnswer) {
    struct Case {
        const char* name;
        HttpResponse answer;
        std::optional<std::string> storedETag; // what the next request revalidates with
    };
    // The size limit is inclusive: 2,000,000 bytes are kept and 2,000,001 are not. A tag with a
    // tab or line break would put a control character into the next request's If-None-Match, so
    // the answer is returned but not stored.
    const Case cases[] = {
        {"200 without ETag", transportOk("x", std::nullopt), std::nullopt},
        {"200 with empty ETag", transportOk("x", ""), std::nullopt},
        {"200 of 2,000,001 bytes", transportOk(std::string(2'000'001, 'x'), "\"big\""), std::nullopt},
        {"200 of exactly 2,000,000 bytes", transportOk(std::string(2'000'000, 'x'), "\"max\""), "\"max\""},
        {"500", HttpResponse{500, {{"ETag", "\"e\""}}, "oops"}, std::nullopt},
        {"404", HttpResponse{404, {}, "{}"}, std::nullopt},
        {"302 is returned, not followed", HttpResponse{302, {{"Location", "https://elsewhere.example/"}}, {}},
         std::nullopt},
        {"a new 200 replaces the entry", transportOk("new", "\"new\""), "\"new\""},
        {"an ETag holding a tab is not kept", transportOk("x", "W/\"a\tb\""), std::nullopt},
        {"an ETag holding a line break is not kept", transportOk("x", "\"a\nb\""), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one known entry, "old". The answer under test is the second
        // request's, and the third request shows what it left behind.
        transport.clearCache();
        session->enqueue(transportOk("old", "\"old\""));
        get(kListUrl);

        session->enqueue(c.answer);
        const HttpResponse returned = get(kListUrl);
        // Confirms that the old entry was really in place, so that a missing tag on the third
        // request means it was forgotten and not that it was never stored.
        EXPECT_EQ(lastIfNoneMatch(), "\"old\"");
        EXPECT_EQ(returned.status, c.answer.status);
        EXPECT_EQ(returned.body.size(), c.answer.body.size());
        EXPECT_EQ(returned.headers, c.answer.headers);

        session->enqueue(transportOk("after", "\"after\""));
        get(kListUrl);
        EXPECT_EQ(lastIfNoneMatch(), c.storedETag);
    }
}

TEST_F(ConditionalTransportTest, A304WithNothingStoredIsAnErrorThatStoresNothing) {
    // A 304 has no body of its own, so with no stored answer there is nothing to give the caller,
    // even though the 304 names an ETag.
    session->enqueue(304, {{"ETag", "\"x\""}, {"X-Poll-Interval", "30"}});
    try {
        get(kListUrl);
        FAIL() << "expected a bad server response";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.kind(), TransportError::Kind::badServerResponse);
    }
    // Its poll interval still counts, and nothing was stored for the key.
    EXPECT_EQ(transport.pollDeadline(transportGet(kListUrl)), clock.now() + Seconds(30));
    // The failed request's poll interval would refuse the next one, so the clock moves exactly to
    // the deadline, where requests pass again.
    clock.advance(30);
    session->enqueue(transportOk("[]", "\"y\""));
    get(kListUrl);
    EXPECT_FALSE(lastIfNoneMatch());
}

TEST_F(ConditionalTransportTest, AFullCacheMakesRoomByForgettingTheLeastRecentlyUsedAnswer) {
    const auto urlOf = [](int i) { return "https://api.example.com/items/" + std::to_string(i); };
    // Fills the cache to its 32 entries. Item i is stored with the ETag "i", and use runs from
    // item 0, the oldest, to item 31.
    for (int i = 0; i < 32; ++i) {
        session->enqueue(transportOk("item", "\"" + std::to_string(i) + "\""));
        get(urlOf(i));
    }
    // Replacing a stored key keeps the others; revalidating item 1 makes it recently used, so
    // item 2 is now the one used longest ago.
    session->enqueue(transportOk("item", "\"0b\""));
    get(urlOf(0));
    session->enqueue(304, {});
    get(urlOf(1));
    EXPECT_EQ(lastIfNoneMatch(), "\"1\"");

    session->enqueue(transportOk("item", "\"32\""));
    get(urlOf(32));
    // A 304 can be replayed only if the newcomer was itself stored, so this shows that making room
    // did not cost the new answer its place.
    session->enqueue(304, {});
    get(urlOf(32));
    EXPECT_EQ(lastIfNoneMatch(), "\"32\"");

    session->enqueue(transportOk("item", "\"2b\""));
    get(urlOf(2));
    EXPECT_FALSE(lastIfNoneMatch()) << "the least recently used answer was forgotten";
    // Storing item 2 again made room by forgetting item 3, the next oldest; the rest stay.
    for (int i : {0, 1, 4, 31, 32}) {
        // The check is twofold: had an item been forgotten, its request would carry no tag and
        // this 304 would make get throw.
        session->enqueue(304, {});
        get(urlOf(i));
        EXPECT_TRUE(lastIfNoneMatch()) << i;
    }
    // Item 3 has to come last. Its request stores an answer again, and asked before the loop it
    // would have pushed out item 4, then the oldest, which the loop expects to find.
    session->enqueue(transportOk("item", "\"3b\""));
    get(urlOf(3));
    EXPECT_FALSE(lastIfNoneMatch());
}

TEST_F(ConditionalTransportTest, APauseRefusesEveryRequestOfThatCredentialUntilItEnds) {
    // The pause counts from the moment the answer was judged, not from the later moment a request
    // is refused, so the start is taken before the clock moves.
    const Date judged = clock.now();
    session->enqueue(429, {{"Retry-After", "120"}});
    EXPECT_EQ(get(kListUrl).status, 429) << "statuses reach the client as answers";
    ASSERT_EQ(session->requestCount(), 1u);

    // Same credential but another URL and method: the pause belongs to the credential, so it must
    // stop this request as well as the GET of the other URL.
    HttpRequest post = transportGet("https://api.example.com/user/repos");
    post.method = "POST";
    // 119 of the 120 seconds have passed, so the pause has one second left.
    clock.advance(119);
    for (const bool viaPerform : {false, true}) {
        SCOPED_TRACE(viaPerform ? "perform" : "data");
        try {
            viaPerform ? transport.perform(post, cancellation) : get(kOtherUrl);
            FAIL() << "expected a pause";
        } catch (const ProviderCooldown& cooldown) {
            EXPECT_EQ(cooldown.retryAt(), judged + Seconds(120));
        }
    }
    EXPECT_EQ(session->requestCount(), 1u) << "nothing was sent during the pause";
    // The credential is given as the full header value, prefix included.
    EXPECT_EQ(transport.retryDate(std::string("Bearer t0ken")), judged + Seconds(120));

    // Other credentials still go out.
    session->enqueue(transportOk("[]", std::nullopt));
    get(kListUrl, "another");
    session->enqueue(transportOk("[]", std::nullopt));
    get(kListUrl, std::nullopt);
    EXPECT_EQ(session->requestCount(), 3u);

    // Second 120 is the deadline itself, and it is already outside the pause: requests are refused
    // before it, not at it.
    clock.advance(1);
    EXPECT_EQ(transport.retryDate(std::string("Bearer t0ken")), std::nullopt);
    session->enqueue(transportOk("[]", std::nullopt));
    EXPECT_EQ(get(kListUrl).status, 200);
}

TEST_F(ConditionalTransportTest, PerformRecordsPausesButNeitherCachesNorHonoursPollIntervals) {
    session->enqueue(200, {{"X-Poll-Interval", "60"}});
    get(kListUrl);

    // The POST goes to the very URL whose poll interval is still running, so its success shows
    // that perform does not look at poll intervals.
    HttpRequest post = transportGet(kListUrl);
    post.method = "POST";
    post.body = "{\"name\":\"x\"}";
    // A successful status does not rule out a pause: no remaining calls is enough, here on a 201.
    session->enqueue(201, {{"X-RateLimit-Remaining", "0"}});
    EXPECT_EQ(transport.perform(post, cancellation).status, 201);
    EXPECT_EQ(session->lastRequest().body, post.body);
    EXPECT_EQ(session->lastRequest().method, "POST");
    // The other URL has no poll interval of its own, so this refusal can only come from the pause.
    EXPECT_THROW(get(kOtherUrl), ProviderCooldown) << "the answer's pause was recorded";
}

TEST_F(ConditionalTransportTest, PollIntervalHoldsBackOneUrlOfOneCredential) {
    const Date judged = clock.now();
    session->enqueue(200, {{"X-Poll-Interval", "60"}});
    get(kListUrl);

    try {
        get(kListUrl);
        FAIL() << "expected the poll interval to refuse";
    } catch (const ProviderCooldown& cooldown) {
        EXPECT_EQ(cooldown.retryAt(), judged + Seconds(60));
    }
    session->enqueue(200, {});
    get(kOtherUrl);
    session->enqueue(200, {});
    get(kListUrl, "another");
    EXPECT_EQ(session->requestCount(), 3u);
    // The retry date of a credential also reports a poll interval, although that interval holds
    // back just one URL and the other one went through above.
    EXPECT_EQ(transport.retryDate(std::string("Bearer t0ken")), judged + Seconds(60));
    EXPECT_EQ(transport.retryDate(std::string("Bearer another")), std::nullopt);

    clock.advance(60);
    session->enqueue(200, {});
    get(kListUrl);
    EXPECT_EQ(session->requestCount(), 4u);
}

TEST_F(ConditionalTransportTest, PollIntervalsLastAtMostADay) {
    // The value is read as a number in exponent form and then cut to one day, 86,400 seconds, so
    // an absurd interval cannot block a URL for years.
    session->enqueue(HttpResponse{200, {{"X-Poll-Interval", "1e9"}}, "[]"});
    get(kListUrl);
    EXPECT_EQ(transport.pollDeadline(transportGet(kListUrl)), clock.now() + Seconds(86400));
}

TEST_F(ConditionalTransportTest, IgnoresPollIntervalsThatAreNotPositiveNumbers) {
    // Several of these would get through a plain strtod, which takes "inf" and "nan" and skips the
    // leading space of " 5".
    for (const char* interval : {"0", "-1", "soon", "", "inf", "nan", " 5"}) {
        SCOPED_TRACE(interval);
        session->enqueue(200, {{"X-Poll-Interval", interval}});
        get(kListUrl);
        session->enqueue(200, {});
        // The clock has not moved since the answer before, so any interval taken from the value
        // would refuse this request.
        EXPECT_NO_THROW(get(kListUrl));
    }
}

TEST_F(ConditionalTransportTest, ApiKeyAndMissingCredentialAreKeysOfTheirOwn) {
    HttpRequest keyed;
    keyed.url = kListUrl;
    // An API key is its own credential without a prefix, so the retry date below is asked with the
    // bare value.
    keyed.headers.add("x-api-key", "sk-1");
    // A 429 without Retry-After still pauses; the check further down shows the default length of
    // 60 seconds.
    session->enqueue(429, {});
    transport.data(keyed, cancellation);
    EXPECT_THROW(transport.data(keyed, cancellation), ProviderCooldown);
    EXPECT_TRUE(transport.retryDate(std::string("sk-1")));

    // Requests without credential share one pause, whatever their URL.
    session->enqueue(429, {});
    get(kListUrl, std::nullopt);
    EXPECT_THROW(get(kOtherUrl, std::nullopt), ProviderCooldown);
    EXPECT_EQ(transport.retryDate(std::nullopt), clock.now() + Seconds(60));
    // Four requests were tried and the two refused ones never reached the session.
    EXPECT_EQ(session->requestCount(), 2u);
}

TEST_F(ConditionalTransportTest, ClearingOrInvalidatingWhileARequestIsUnderWayDropsItsAnswer) {
    struct Case {
        const char* name;
        // Runs inside the session's send, so it calls back into the transport while data is still
        // waiting for its answer. The transport must not hold a lock these methods need across the
        // send.
        std::function<void(ConditionalTransport&)> duringSend;
        HttpResponse answer;
    };
    const Case cases[] = {
        {"clearCache, 200", [](ConditionalTransport& t) { t.clearCache(); }, transportOk("late", "\"late\"")},
        {"invalidate, 304", [](ConditionalTransport& t) { t.invalidate(transportGet(kListUrl)); },
         HttpResponse{304, {}, {}}},
        {"invalidate, 200", [](ConditionalTransport& t) { t.invalidate(transportGet(kListUrl)); },
         transportOk("late", "\"late\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport.clearCache();
        session->enqueue(transportOk("stored", "\"stored\""));
        get(kListUrl);

        HttpResponse answer = c.answer;
        // Both headers would leave a retry date if the dropped answer were recorded, and would
        // also refuse the "fresh" request below.
        answer.headers.add("Retry-After", "30");
        answer.headers.add("X-Poll-Interval", "30");
        session->enqueue(answer);
        session->setOnSend([&](const HttpRequest&, const CancellationToken&) { c.duringSend(transport); });
        EXPECT_THROW(get(kListUrl), CancelledError);
        // The hook has to go before the next request, or that one would be dropped too.
        session->setOnSend(nullptr);

        EXPECT_EQ(transport.retryDate(std::string("Bearer t0ken")), std::nullopt)
            << "its pause was not recorded";
        session->enqueue(transportOk("fresh", std::nullopt));
        EXPECT_EQ(get(kListUrl).body, "fresh");
        EXPECT_FALSE(lastIfNoneMatch()) << "nothing was stored or kept";
    }
}

TEST_F(ConditionalTransportTest, InvalidatingAnotherKeyLeavesARequestUnderWayAlone) {
    session->enqueue(transportOk("stored", "\"stored\""));
    get(kListUrl);
    session->enqueue(304, {});
    // The counterpart of the cases above: invalidation works by key. If any invalidation dropped
    // every request under way, this would throw instead of replaying the stored body.
    session->setOnSend(
        [&](const HttpRequest&, const CancellationToken&) { transport.invalidate(transportGet(kOtherUrl)); });
    EXPECT_EQ(get(kListUrl).body, "stored");
}

TEST_F(ConditionalTransportTest, CancellationWhileWaitingRecordsNothing) {
    session->enqueue(transportOk("stored", "\"stored\""));
    get(kListUrl);

    // Cancels once the request has reached the session, so an answer is ready but the caller no
    // longer wants it. Neither its body nor its Retry-After may leave a trace.
    session->setOnSend([](const HttpRequest&, const CancellationToken& token) { token.cancel(); });
    HttpResponse late = transportOk("late", "\"late\"");
    late.headers.add("Retry-After", "30");
    session->enqueue(late);
    EXPECT_THROW(get(kListUrl), CancelledError);

    HttpRequest post = transportGet(kListUrl);
    post.method = "POST";
    session->enqueue(429, {});
    EXPECT_THROW(transport.perform(post, cancellation), CancelledError);
    session->setOnSend(nullptr);

    // A cancelled token stays cancelled, so the requests below need a new one.
    cancellation = CancellationToken();
    EXPECT_EQ(transport.retryDate(std::string("Bearer t0ken")), std::nullopt);
    // The replay needs both halves: no pause from the two cancelled requests, and the first entry
    // still stored.
    session->enqueue(304, {});
    EXPECT_EQ(get(kListUrl).body, "stored") << "the earlier entry is untouched";
    EXPECT_EQ(lastIfNoneMatch(), "\"stored\"");
}

TEST_F(ConditionalTransportTest, SessionErrorsPassUnchangedAndRecordNothing) {
    session->enqueue(transportOk("stored", "\"stored\""));
    get(kListUrl);
    session->enqueueError(TransportError::Kind::timedOut);
    try {
        get(kListUrl);
        FAIL() << "expected the session's error";
    } catch (const TransportError& error) {
        EXPECT_EQ(error.kind(), TransportError::Kind::timedOut);
    }
    // After a failed send the stored answer must still be there, or this 304 would have nothing to
    // replay.
    session->enqueue(304, {});
    EXPECT_EQ(get(kListUrl).body, "stored");
}

TEST_F(ConditionalTransportTest, RefusesWhatItMustNotSend) {
    struct Case {
        const char* name;
        HttpRequest request;
        TransportError::Kind kind;
    };
    // Starts from a request that would be accepted and changes one thing, so a refusal can only be
    // due to that change.
    const auto with = [](std::function<void(HttpRequest&)> change) {
        HttpRequest request = transportGet(kListUrl);
        change(request);
        return request;
    };
    // Methods are compared by case, so "get" is refused like POST. The NUL case passes the length
    // 10 because a string built from the bare literal would end at the NUL, after "Bearer a", and
    // hide the bad byte.
    const Case cases[] = {
        {"no URL", with([](HttpRequest& r) { r.url.clear(); }), TransportError::Kind::badUrl},
        {"POST", with([](HttpRequest& r) { r.method = "POST"; }), TransportError::Kind::badUrl},
        {"lower-case get", with([](HttpRequest& r) { r.method = "get"; }), TransportError::Kind::badUrl},
        {"CR LF in a token",
         with([](HttpRequest& r) { r.headers.set("Authorization", "Bearer abc\r\nX-Evil: 1"); }),
         TransportError::Kind::unsafeHeader},
        {"LF in a key", with([](HttpRequest& r) { r.headers.set("x-api-key", "abc\n"); }),
         TransportError::Kind::unsafeHeader},
        {"NUL", with([](HttpRequest& r) { r.headers.set("Authorization", std::string("Bearer a\0b", 10)); }),
         TransportError::Kind::unsafeHeader},
        {"tab", with([](HttpRequest& r) { r.headers.set("Authorization", "Bearer a\tb"); }),
         TransportError::Kind::unsafeHeader},
        {"DEL", with([](HttpRequest& r) { r.headers.set("Authorization", "Bearer a\x7f"); }),
         TransportError::Kind::unsafeHeader},
        {"header name with a colon", with([](HttpRequest& r) { r.headers.add("X-A: b", "c"); }),
         TransportError::Kind::unsafeHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            transport.data(c.request, cancellation);
            FAIL() << "expected a refusal";
        } catch (const TransportError& error) {
            EXPECT_EQ(error.kind(), c.kind);
        }
        // Only the header rules hold for both entry points. The method cases are left out because
        // perform accepts other methods, as the POST at the end shows.
        if (c.kind == TransportError::Kind::unsafeHeader) {
            EXPECT_THROW(transport.perform(c.request, cancellation), TransportError);
        }
    }
    EXPECT_EQ(session->requestCount(), 0u);

    HttpRequest post = transportGet(kListUrl);
    post.method = "POST";
    session->enqueue(201, {});
    EXPECT_EQ(transport.perform(post, cancellation).status, 201);
}

TEST_F(ConditionalTransportTest, AnswersOutsideTheHttpStatusRangeAreBadServerResponses) {
    // The status is judged before the headers count: the Retry-After of an answer with status 0
    // must not start a pause.
    session->enqueue(0, {{"Retry-After", "30"}});
    EXPECT_THROW(get(kListUrl), TransportError);
    EXPECT_EQ(transport.retryDate(std::string("Bearer t0ken")), std::nullopt);
}

// What every client built on the transport shares.
class ExampleClient : public TransportClient {
public:
    using TransportClient::TransportClient;
    HttpResponse fetch(const std::string& url, const std::optional<std::string>& token) {
        // An empty token is sent as no credential at all. Otherwise it would go out as "Bearer "
        // and be a key apart from the requests without a token.
        const bool credentialed = token && !token->empty();
        return transport().data(transportGet(url, credentialed ? token : std::nullopt), CancellationToken());
    }
    std::optional<Date> retryDate(const std::optional<std::string>& token) const {
        // Takes the bare token, unlike the transport's own retryDate, which is asked with the full
        // header value.
        return bearerRetryDate(token);
    }
};

TEST(TransportClientTest, CopiesShareOneTransportAndRetryDatesUseTheBearerForm) {
    auto session = std::make_shared<FakeHttpSession>();
    ExampleClient client(session);
    const ExampleClient copy = client;

    session->enqueue(transportOk("body", "\"e\""));
    client.fetch(kListUrl, "abc");
    session->enqueue(304, {});
    // Sent through a copy of a copy: the 304 can be replayed only if it sees the entry stored
    // through the original client.
    EXPECT_EQ(ExampleClient(copy).fetch(kListUrl, "abc").body, "body");

    // Clearing works on a const copy because it acts on the shared transport, so the original
    // client loses its entry too.
    copy.clearCache();
    session->enqueue(transportOk("body", std::nullopt));
    client.fetch(kListUrl, "abc");
    EXPECT_FALSE(session->lastRequest().headers.contains("If-None-Match"));

    session->enqueue(429, {});
    client.fetch(kListUrl, "abc");
    EXPECT_TRUE(copy.retryDate(std::string("abc")));
    // One letter off "abc": a pause is found by the exact credential. The request without a token
    // is not paused yet at this point either.
    EXPECT_FALSE(copy.retryDate(std::string("abd")));
    EXPECT_FALSE(copy.retryDate(std::nullopt));

    // An empty or absent token asks for the pause of the requests sent without credential.
    session->enqueue(429, {});
    client.fetch(kOtherUrl, std::nullopt);
    EXPECT_TRUE(copy.retryDate(std::nullopt));
    EXPECT_TRUE(copy.retryDate(std::string()));
}

TEST(TransportClientTest, BuildsItsOwnSessionWhenNoneIsGiven) {
    // No request is made here, so building the default session sends nothing.
    const ExampleClient client;
    EXPECT_FALSE(client.retryDate(std::string("abc")));
    client.clearCache();
}

} // namespace
} // namespace quillbrook
