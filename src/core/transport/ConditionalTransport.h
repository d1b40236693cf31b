#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/transport/HttpRequest.h"
#include "core/transport/HttpResponse.h"
#include "core/transport/HttpSession.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The request pipeline of a provider client. For GET requests it refuses while the provider
// asked for a pause (per credential) or a poll interval (per URL and credential), revalidates
// stored 200 answers with "If-None-Match" and replays them on 304, records the pauses and
// poll intervals each answer announces, and drops answers that arrive after clearCache().
//
// Thread-safe: any number of threads may use one transport; the lock is never held while a
// request is on the network.
class ConditionalTransport {
public:
    // Largest body kept for revalidation, and the most answers kept.
    static constexpr std::size_t kMaxCachedBodyBytes = 2'000'000;
    static constexpr std::size_t kMaxCacheEntries = 32;

    // `clock` gives the present moment; tests pass their own.
    explicit ConditionalTransport(std::shared_ptr<HttpSession> session, Clock clock = {});

    // GET only. Throws TransportError (badUrl) for a request without URL or another method,
    // TransportError (unsafeHeader) for a header with a control character, ProviderCooldown
    // while a pause applies, the session's own error unchanged, CancelledError when the token
    // was cancelled or the cache cleared while the request was under way, and TransportError
    // (badServerResponse) for a 304 with nothing stored. Any HTTP status is returned as is.
    HttpResponse data(const HttpRequest& request, const CancellationToken& cancellation);

    // Any method: the pause check and pause recording only, no caching, no poll interval.
    HttpResponse perform(const HttpRequest& request, const CancellationToken& cancellation);

    // The latest pending pause or poll deadline of a credential (the header value as sent,
    // e.g. "Bearer " + token); nothing for no credential means the uncredentialed requests.
    std::optional<Date> retryDate(const std::optional<std::string>& credential) const;

    // The pending poll deadline of this request's URL and credential, if any.
    std::optional<Date> pollDeadline(const HttpRequest& request) const;

    // Forgets the stored answer of the request's URL and credential. A GET of that URL and
    // credential still under way ends with CancelledError and records nothing, so it can
    // neither replay nor store again what the caller has just found unusable.
    void invalidate(const HttpRequest& request);

    // Forgets every stored answer; GETs under way end with CancelledError and record nothing.
    // Pauses and poll deadlines stay.
    void clearCache();

    // Until when one answer asks us to stop, judged at `at`, at most one day later; nothing when
    // it does not.
    static std::optional<Date> retryDeadline(const HttpResponse& response, Date at);

    // The credential header value of a request: "Authorization", else "x-api-key", else nothing.
    static std::optional<std::string> credentialOf(const HttpRequest& request);

    // 64 lowercase hex digits: SHA-256 of the credential text, or of "public" without one.
    static std::string credentialKey(const std::optional<std::string>& credential);

private:
    struct Key {
        std::string url;
        std::string credential;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    // GETs of one key under way, and how often the key was invalidated while they were.
    struct InFlight {
        int count = 0;
        std::uint64_t invalidations = 0;
    };
    class InFlightMark;
    struct Entry {
        HttpResponse response; // the 200 answer, body included
        std::string etag;
    };
    struct CacheSlot {
        std::shared_ptr<const Entry> entry;
        std::uint64_t lastUse = 0; // from m_useCount: larger is more recent
    };

    void removeExpired(Date now);
    // The pause of the credential, else the poll deadline of the key (when given), if pending.
    std::optional<Date> pendingPause(const std::string& fingerprint, const Key* key, Date now) const;
    // Records and returns the pause the answer announces, if any.
    std::optional<Date> recordPause(const HttpResponse& response, const std::string& fingerprint, Date now);
    static void logPause(const HttpRequest& request, int status, std::optional<Date> pause);
    // Stores an answer; when the cache is full the least recently used entry makes room.
    void store(const Key& key, std::shared_ptr<const Entry> entry);

    std::shared_ptr<HttpSession> m_session;
    Clock m_clock;
    mutable std::mutex m_mutex;
    std::map<Key, CacheSlot> m_cache;
    std::uint64_t m_useCount = 0;
    std::map<std::string, Date> m_cooldowns;
    std::map<Key, Date> m_pollDeadlines;
    std::map<Key, InFlight> m_inFlight;
    std::int64_t m_generation = 0;
};

} // namespace quillbrook
