/*
 * Sends provider requests through an HttpSession and keeps, under one mutex, the pauses, poll
 * deadlines and stored answers that decide whether and how the next request goes out. A GET in
 * data() takes the lock twice: before the send to check pauses and pick up a stored answer, and
 * afterwards to record what came back. The generation and the invalidations of the key are noted
 * in the first section and compared in the second, so an answer overtaken by clearCache() or
 * invalidate() is discarded. perform() shares only the pauses of the credential.
 */
#include "core/transport/ConditionalTransport.h"

#include "core/base/Sha256.h"
#include "core/log/Log.h"
#include "core/transport/HttpDate.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/RequestSummary.h"
#include "core/transport/TransportError.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {

namespace conditional_transport_detail {

// Hashed in place of a missing credential, so requests without one share a fingerprint and
// therefore a pause.
constexpr const char* kNoCredentialText = "public";
// The shortest pause after a 429 or a used-up quota; a later Retry-After or reset time wins over
// it.
constexpr double kRateLimitPauseSeconds = 60.0;
// No pause or poll interval lasts longer than a day: a reset time sent in milliseconds instead
// of seconds must not silence a provider until the application restarts.
constexpr double kLongestPauseSeconds = 24 * 3600.0;

// Refuses a request whose header names or values could change what is sent.
void requireSafeHeaders(const HttpRequest& request) {
    // Runs before any lock or lookup, so a refused request leaves no in-flight mark behind.
    for (const auto& [name, value] : request.headers.fields()) {
        if (!isValidHeaderName(name) || !isSafeHeaderValue(value))
            throw TransportError(TransportError::Kind::unsafeHeader);
    }
}

// Anything outside the HTTP status range is not an HTTP answer.
bool isHttpStatus(int status) {
    return status >= 100 && status <= 599;
}

} // namespace conditional_transport_detail

// Counts a GET of one key as under way for as long as it lives (takes the lock itself).
class ConditionalTransport::InFlightMark {
public:
    // Does not raise the count: data() has already done so under the lock it still holds, and
    // locking the same mutex here would deadlock.
    InFlightMark(ConditionalTransport& transport, const Key& key) : m_transport(transport), m_key(key) {}
    ~InFlightMark() {
        // The mutex must be free at this point. data() declares its mark outside the locked
        // blocks, so a return or a throw releases the lock guard first.
        std::lock_guard lock(m_transport.m_mutex);
        // The slot goes with the last GET of its key, so the map holds only keys under way and
        // their invalidations start again from zero.
        const auto found = m_transport.m_inFlight.find(m_key);
        if (found != m_transport.m_inFlight.end() && --found->second.count <= 0)
            m_transport.m_inFlight.erase(found);
    }
    // A copy would lower the count twice for one increase.
    InFlightMark(const InFlightMark&) = delete;
    InFlightMark& operator=(const InFlightMark&) = delete;

private:
    ConditionalTransport& m_transport;
    Key m_key;
};

ConditionalTransport::ConditionalTransport(std::shared_ptr<HttpSession> session, Clock clock)
    : m_session(std::move(session)), m_clock(clockOrSystem(std::move(clock))) {}

std::optional<std::string> ConditionalTransport::credentialOf(const HttpRequest& request) {
    if (auto authorization = request.headers.value("Authorization"))
        return authorization;
    return request.headers.value("x-api-key");
}

// The maps use this digest as the credential part of their keys, so the credential text itself is
// not kept in them.
std::string ConditionalTransport::credentialKey(const std::optional<std::string>& credential) {
    return sha256Hex(credential ? std::string_view(*credential)
                                : std::string_view(conditional_transport_detail::kNoCredentialText));
}

// Gathers every deadline the answer implies and keeps the latest. A 429 with "Retry-After: 10"
// pauses for 60 seconds because of the minimum; with "Retry-After: 120" it pauses for 120.
std::optional<Date> ConditionalTransport::retryDeadline(const HttpResponse& response, Date at) {
    std::optional<Date> latest;
    const auto consider = [&](Date candidate) {
        // A moment at or before `at` is no pause, so "Retry-After: 0" or a date in the past adds
        // nothing.
        if (candidate > at && (!latest || candidate > *latest))
            latest = candidate;
    };

    // Honoured at any status, even 200. The value is tried as a number of seconds first and as an
    // HTTP date otherwise.
    if (const auto retryAfter = response.headers.value("Retry-After")) {
        const auto seconds = parseWholeNumber(*retryAfter);
        if (seconds && std::isfinite(*seconds) && *seconds >= 0)
            consider(at + Seconds(*seconds));
        else if (const auto date = parseHttpDate(*retryAfter))
            consider(*date);
    }

    // Only the exact text "0" counts as used up; a missing header compares unequal.
    const bool exhausted = response.headers.value("X-RateLimit-Remaining") == std::optional<std::string>("0");
    if (exhausted || response.status == 429) {
        // The reset is an absolute Unix time, whereas a numeric Retry-After counts from `at`.
        if (const auto reset = response.headers.value("X-RateLimit-Reset")) {
            const auto seconds = parseWholeNumber(*reset);
            if (seconds && std::isfinite(*seconds))
                consider(dateFromUnixSeconds(*seconds));
        }
        consider(at + Seconds(conditional_transport_detail::kRateLimitPauseSeconds));
    }
    // The cap comes last so that it covers every candidate, whichever header it came from.
    if (latest && *latest > at + Seconds(conditional_transport_detail::kLongestPauseSeconds))
        latest = at + Seconds(conditional_transport_detail::kLongestPauseSeconds);
    return latest;
}

// The caller holds the lock. A deadline equal to `now` has passed, which matches the strict
// comparisons in pendingPause().
void ConditionalTransport::removeExpired(Date now) {
    std::erase_if(m_cooldowns, [&](const auto& item) { return item.second <= now; });
    std::erase_if(m_pollDeadlines, [&](const auto& item) { return item.second <= now; });
}

std::optional<Date> ConditionalTransport::pendingPause(const std::string& fingerprint, const Key* key,
                                                       Date now) const {
    // The caller holds the lock. The credential's pause is returned first, even if the poll
    // deadline of the key is later; retryDate() is the method that compares them.
    if (const auto cooldown = m_cooldowns.find(fingerprint);
        cooldown != m_cooldowns.end() && cooldown->second > now)
        return cooldown->second;
    if (key) {
        if (const auto deadline = m_pollDeadlines.find(*key);
            deadline != m_pollDeadlines.end() && deadline->second > now)
            return deadline->second;
    }
    return std::nullopt;
}

std::optional<Date> ConditionalTransport::recordPause(const HttpResponse& response,
                                                      const std::string& fingerprint, Date now) {
    const auto deadline = retryDeadline(response, now);
    // The newest announcement replaces the earlier deadline; an answer that announces none leaves
    // it in place.
    if (deadline)
        m_cooldowns[fingerprint] = *deadline;
    return deadline;
}

// Called after the lock is released, so formatting and logging do not hold up other threads.
void ConditionalTransport::logPause(const HttpRequest& request, int status, std::optional<Date> pause) {
    if (pause)
        logInfo(LogArea::transport, requestSummary(request) + " answered " + std::to_string(status) +
                                        " with a pause until " + formatIso8601(*pause));
}

void ConditionalTransport::store(const Key& key, std::shared_ptr<const Entry> entry) {
    // Only a new key needs room. With 32 answers stored, a 33rd key drops the slot with the
    // smallest lastUse.
    if (m_cache.find(key) == m_cache.end() && m_cache.size() >= kMaxCacheEntries) {
        // The entry used longest ago makes room; the others keep their ETags.
        const auto oldest =
            std::min_element(m_cache.begin(), m_cache.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
        m_cache.erase(oldest);
    }
    // Recency comes from a counter rather than the clock, so two uses cannot tie and a clock
    // change cannot reorder them.
    m_cache[key] = CacheSlot{std::move(entry), ++m_useCount};
}

HttpResponse ConditionalTransport::data(const HttpRequest& request, const CancellationToken& cancellation) {
    // The comparison is exact, so "get" is refused as well.
    if (request.url.empty() || request.method != "GET")
        throw TransportError(TransportError::Kind::badUrl);
    conditional_transport_detail::requireSafeHeaders(request);

    const std::string fingerprint = credentialKey(credentialOf(request));
    // The same URL under two credentials makes two keys, so an answer fetched with one credential
    // is not replayed for the other.
    const Key key{request.url, fingerprint};

    std::int64_t generation = 0;
    std::uint64_t invalidations = 0;
    // Shared ownership keeps this answer alive if another thread evicts it during the send, so a
    // 304 can still be replayed.
    std::shared_ptr<const Entry> entry;
    std::optional<InFlightMark> inFlight;
    std::optional<Date> paused;
    {
        std::lock_guard lock(m_mutex);
        const Date now = m_clock();
        removeExpired(now);
        paused = pendingPause(fingerprint, &key, now);
        if (!paused) {
            generation = m_generation;
            if (const auto found = m_cache.find(key); found != m_cache.end()) {
                // The lookup itself counts as a use, before the outcome of the request is known.
                found->second.lastUse = ++m_useCount;
                entry = found->second.entry;
            }
            // Creates the slot for the first GET of the key. The count and the noted invalidations
            // belong to the same locked section as the lookup, so no invalidate() can slip in
            // between.
            InFlight& mark = m_inFlight[key];
            ++mark.count;
            invalidations = mark.invalidations;
            inFlight.emplace(*this, key);
        }
    }
    // The sentence is formatted outside the lock.
    if (paused)
        throw ProviderCooldown(*paused);

    // Works on a copy, so the caller's request is not changed by the added header.
    HttpRequest conditional = request;
    if (entry)
        conditional.headers.set("If-None-Match", entry->etag);

    HttpResponse response = m_session->send(conditional, cancellation);
    // An answer that arrives after cancellation is dropped before its pause, interval or body is
    // recorded.
    cancellation.throwIfCancelled();

    // The stored copy is made before taking the lock, so a large body is not copied under it.
    std::shared_ptr<const Entry> replacement;
    // An ETag that could not be sent back as it came is not kept: every later read of the URL
    // would otherwise fail as an unsafe header until the cache is cleared.
    if (response.status == 200 && response.body.size() <= kMaxCachedBodyBytes) {
        if (auto etag = response.headers.value("ETag"); etag && !etag->empty() && isSafeHeaderValue(*etag))
            replacement = std::make_shared<const Entry>(Entry{response, std::move(*etag)});
    }

    std::optional<Date> pause;
    {
        std::lock_guard lock(m_mutex);
        // Compared before anything is recorded. This GET's mark still holds the slot, so the
        // lookup finds the one noted earlier: if 0 was noted and invalidate() made it 1, the
        // answer is discarded.
        if (generation != m_generation || m_inFlight[key].invalidations != invalidations)
            throw CancelledError();
        if (!conditional_transport_detail::isHttpStatus(response.status))
            throw TransportError(TransportError::Kind::badServerResponse);

        const Date now = m_clock();
        pause = recordPause(response, fingerprint, now);
        // Binds only this URL and credential, unlike a pause, and is read at any HTTP status, 304
        // included. The limit is applied before the addition, so a huge number cannot push the
        // date out of range.
        if (const auto interval = response.headers.value("X-Poll-Interval")) {
            const auto seconds = parseWholeNumber(*interval);
            if (seconds && std::isfinite(*seconds) && *seconds > 0)
                m_pollDeadlines[key] =
                    now + Seconds(std::min(*seconds, conditional_transport_detail::kLongestPauseSeconds));
        }
        // Only a 304 leaves the stored answer alone. Any other status, such as 500 or a 200
        // without a usable ETag, forgets it. Erasing first also means that replacing an answer in
        // a full cache evicts no other key.
        if (response.status != 304) {
            m_cache.erase(key);
            if (replacement)
                store(key, std::move(replacement));
        }
    }
    logPause(request, response.status, pause);

    // The replay uses the entry picked up before the send, whose ETag was sent, and not whatever
    // the cache holds by now. The caller gets the stored answer with its own status and headers,
    // not those of the 304.
    if (response.status == 304) {
        if (!entry)
            throw TransportError(TransportError::Kind::badServerResponse);
        return entry->response;
    }
    return response;
}

HttpResponse ConditionalTransport::perform(const HttpRequest& request,
                                           const CancellationToken& cancellation) {
    // Pauses work in both directions with data(): a 429 to a POST here also holds back GETs of the
    // same credential. There is no generation check, so clearCache() does not end this request.
    conditional_transport_detail::requireSafeHeaders(request);
    const std::string fingerprint = credentialKey(credentialOf(request));
    std::optional<Date> paused;
    {
        std::lock_guard lock(m_mutex);
        const Date now = m_clock();
        std::erase_if(m_cooldowns, [&](const auto& item) { return item.second <= now; });
        paused = pendingPause(fingerprint, nullptr, now);
    }
    if (paused)
        throw ProviderCooldown(*paused);

    HttpResponse response = m_session->send(request, cancellation);
    cancellation.throwIfCancelled();
    if (!conditional_transport_detail::isHttpStatus(response.status))
        throw TransportError(TransportError::Kind::badServerResponse);

    std::optional<Date> pause;
    {
        std::lock_guard lock(m_mutex);
        pause = recordPause(response, fingerprint, m_clock());
    }
    logPause(request, response.status, pause);
    return response;
}

std::optional<Date> ConditionalTransport::retryDate(const std::optional<std::string>& credential) const {
    const std::string fingerprint = credentialKey(credential);
    std::lock_guard lock(m_mutex);
    const Date now = m_clock();
    std::optional<Date> latest;
    const auto consider = [&](Date date) {
        // Being const, this method removes nothing, so deadlines that have already passed have to
        // be filtered out here.
        if (date > now && (!latest || date > *latest))
            latest = date;
    };
    if (const auto cooldown = m_cooldowns.find(fingerprint); cooldown != m_cooldowns.end())
        consider(cooldown->second);
    // The keys are ordered by URL first, so finding those of one credential takes a walk over the
    // whole map.
    for (const auto& [key, deadline] : m_pollDeadlines) {
        if (key.credential == fingerprint)
            consider(deadline);
    }
    return latest;
}

std::optional<Date> ConditionalTransport::pollDeadline(const HttpRequest& request) const {
    const Key key{request.url, credentialKey(credentialOf(request))};
    std::lock_guard lock(m_mutex);
    const auto found = m_pollDeadlines.find(key);
    if (found == m_pollDeadlines.end() || found->second <= m_clock())
        return std::nullopt;
    return found->second;
}

void ConditionalTransport::invalidate(const HttpRequest& request) {
    if (request.url.empty())
        return;
    const Key key{request.url, credentialKey(credentialOf(request))};
    std::lock_guard lock(m_mutex);
    m_cache.erase(key);
    // Marks only GETs under way now; a later one notes the raised or fresh value and is
    // unaffected. When decodeAnswer() calls this, its own data() call has returned, so only other
    // GETs are cancelled.
    if (const auto found = m_inFlight.find(key); found != m_inFlight.end())
        ++found->second.invalidations;
}

void ConditionalTransport::clearCache() {
    std::lock_guard lock(m_mutex);
    // One increase reaches the GETs of every key under way, without visiting their slots.
    ++m_generation;
    m_cache.clear();
}

} // namespace quillbrook
