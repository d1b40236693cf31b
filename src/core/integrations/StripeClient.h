#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/base/Url.h"
#include "core/integrations/RecurringRevenue.h"
#include "core/integrations/StripeSnapshot.h"
#include "core/integrations/StripeTransaction.h"
#include "core/transport/HttpRequest.h"
#include "core/transport/TransportClient.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Reads a Stripe account with a restricted key: the balance transactions of the 30 days before
// a moment (required), the subscriptions for the recurring revenue and the customers created in
// the window (both optional: a key without permission still gives a snapshot without them).
class StripeClient : public TransportClient {
public:
    static constexpr std::string_view kDefaultBaseUrl = "https://api.stripe.com";
    static constexpr std::string_view kTestKeyPrefix = "rk_test_";
    static constexpr std::string_view kLiveKeyPrefix = "rk_live_";
    static constexpr std::size_t kMinimumKeyLength = 13;
    static constexpr std::string_view kApiVersion = "2024-06-20";
    static constexpr std::int64_t kWindowSeconds = 2'592'000;
    static constexpr std::string_view kPageSize = "100";
    // A 100th transaction page that still has more fails the read.
    static constexpr int kMaxTransactionPages = 100;
    // Subscriptions and customers beyond 10 pages are left unread.
    static constexpr int kMaxOptionalPages = 10;

    // `baseUrl` is for loopback tests; the application uses the default.
    explicit StripeClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {},
                          std::string baseUrl = std::string(kDefaultBaseUrl));

    // A restricted key of test or live mode, at least 13 characters, no white space or control
    // character; the key is not trimmed. Throws IntegrationError `restrictedKeyRequired`.
    static void validateKey(std::string_view key);

    // The snapshot of the 30 days before `end` (cut to the whole second). Throws
    // IntegrationError, DecodingError for an undecodable transaction page, ProviderCooldown,
    // TransportError and CancelledError. Never returns a partial snapshot.
    StripeSnapshot fetch(const std::string& key, Date end, const CancellationToken& cancellation) const;

    // The pending pause of this key's requests, if any.
    std::optional<Date> retryDate(const std::string& key) const { return bearerRetryDate(key); }

private:
    HttpRequest request(std::string_view path, const QueryItems& query, const std::string& key) const;
    std::vector<StripeTransaction> transactions(const std::string& key, std::int64_t start, std::int64_t end,
                                                const CancellationToken& cancellation) const;
    std::optional<std::vector<RecurringRevenue::Subscription>>
    subscriptions(const std::string& key, const CancellationToken& cancellation) const;
    std::optional<std::int64_t> newCustomers(const std::string& key, std::int64_t since, std::int64_t before,
                                             const CancellationToken& cancellation) const;
    // The body of a 200 answer; nothing for any other status but 429, which throws `rateLimited`.
    // One page of an optional list, decoded; nothing for a status other than 200 (429 throws
    // rateLimited) and for a body that does not decode.
    template <typename Decode>
    auto optionalRead(const HttpRequest& request, const CancellationToken& cancellation, Decode decode) const
        -> std::optional<decltype(decode(std::string_view()))>;

    std::string m_baseUrl;
};

} // namespace quillbrook
