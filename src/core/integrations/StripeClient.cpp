/*
 * Combines three Stripe lists into one StripeSnapshot. fetch checks the key, fixes a window in
 * whole seconds and reads the lists one after another, each page by page with the last id as
 * cursor. Transactions go through readAnswer and any irregularity throws, since the totals and the
 * daily series rest on them. Subscriptions and customers go through optionalRead, which turns a
 * refused or undecodable page into nothing, so that the snapshot lacks just that part.
 */
#include "core/integrations/StripeClient.h"

#include "core/integrations/DailyNet.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/PaymentTotals.h"
#include "core/integrations/StatusRules.h"
#include "core/json/StrictJson.h"
#include "core/transport/AnswerRead.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace quillbrook {
namespace stripe_client_detail {

constexpr std::string_view kProviderName = "Stripe";

// One page of a Stripe list: its rows and whether more follow. Both keys are required, and
// one row that does not decode makes the whole page undecodable.
template <typename Row, typename Decode>
std::pair<std::vector<Row>, bool> decodeStripePage(std::string_view body, Decode decode) {
    const nlohmann::json page = json::parse(body);
    json::requireObject(page, "list");
    std::vector<Row> rows;
    const nlohmann::json& data = json::requireArrayKey(page, "data");
    rows.reserve(data.size());
    for (const nlohmann::json& row : data)
        rows.push_back(decode(row));
    // A page without this flag throws even though its rows decoded, so a caller always knows
    // whether to ask for another page.
    return {std::move(rows), json::requireBool(page, "has_more")};
}

// Customers are only counted, but the id is still required: the last one of a page becomes the
// cursor for the next.
std::string decodeIdRow(const nlohmann::json& row) {
    json::requireObject(row, "row");
    return json::requireString(row, "id");
}

// Cuts toward zero: 1700000000.9 gives 1700000000, and a moment before 1970 moves forward, -1.5 to
// -1.
std::int64_t wholeSeconds(Date date) {
    const double seconds = std::trunc(unixSeconds(date));
    // Outside this range the window cannot be expressed in Unix seconds.
    if (!std::isfinite(seconds) || seconds < -9.0e18 || seconds > 9.0e18)
        throw IntegrationError(IntegrationError::Kind::response);
    // The check above must come first, as converting a NaN or an out-of-range double to an integer
    // is undefined. Its bounds also stay clear of the 64-bit limits (about 9.22e18), which lets
    // fetch subtract kWindowSeconds without overflow.
    return static_cast<std::int64_t>(seconds);
}

} // namespace stripe_client_detail

StripeClient::StripeClient(std::shared_ptr<HttpSession> session, Clock clock, std::string baseUrl)
    : TransportClient(std::move(session), std::move(clock)), m_baseUrl(std::move(baseUrl)) {}

void StripeClient::validateKey(std::string_view key) {
    if (!hasKeyForm(key, {kTestKeyPrefix, kLiveKeyPrefix}, kMinimumKeyLength))
        throw IntegrationError(IntegrationError::Kind::restrictedKeyRequired);
}

// The path is inserted as given, while the query goes through queryString. The key travels in a
// header and stays out of the URL. The version header pins the answer format that the decoders
// expect, whatever default the account has.
HttpRequest StripeClient::request(std::string_view path, const QueryItems& query,
                                  const std::string& key) const {
    HttpRequest request;
    request.method = "GET";
    request.url = m_baseUrl + "/" + std::string(path) + "?" + queryString(query);
    request.headers.set("Authorization", "Bearer " + key);
    request.headers.set("Stripe-Version", std::string(kApiVersion));
    return request;
}

template <typename Decode>
auto StripeClient::optionalRead(const HttpRequest& request, const CancellationToken& cancellation,
                                Decode decode) const -> std::optional<decltype(decode(std::string_view()))> {
    const HttpResponse response = transport().data(request, cancellation);
    // A 429 leaves fetch as an exception, so there is no snapshot at all, whereas a 403 or 500
    // just leaves this list out.
    if (response.status == 429)
        throw IntegrationError(IntegrationError::Kind::rateLimited);
    if (response.status != 200)
        return std::nullopt;
    // The request itself stands outside this block, so its transport failures and cancellation
    // reach the caller instead of reading as a missing list.
    try {
        return decodeAnswer(transport(), request, response.body, stripe_client_detail::kProviderName, decode);
    } catch (const UndecodableAnswer&) {
        return std::nullopt;
    }
}

StripeSnapshot StripeClient::fetch(const std::string& key, Date end,
                                   const CancellationToken& cancellation) const {
    validateKey(key);
    // Both bounds come from one truncated second, so the queries, the row checks, the daily series
    // and the snapshot agree on the window. An `end` of 1700000000.7 gives 1697408000 up to, but
    // not including, 1700000000.
    const std::int64_t endSeconds = stripe_client_detail::wholeSeconds(end);
    const std::int64_t startSeconds = endSeconds - kWindowSeconds;

    // The required list is read first; if it throws, the two optional lists are not requested.
    const std::vector<StripeTransaction> rows = transactions(key, startSeconds, endSeconds, cancellation);
    const auto subscriptionList = subscriptions(key, cancellation);
    const auto customers = newCustomers(key, startSeconds, endSeconds, cancellation);

    const Date start = dateFromUnixSeconds(static_cast<double>(startSeconds));
    const Date windowEnd = dateFromUnixSeconds(static_cast<double>(endSeconds));
    StripeSnapshot snapshot;
    snapshot.totals = PaymentTotals::summarize(rows);
    snapshot.daily = DailyNet::series(rows, start, windowEnd);
    // Tells an unread list from an empty one: an account without subscriptions still goes through
    // summarize, so `recurring` is set.
    if (subscriptionList) {
        snapshot.recurring = RecurringRevenue::summarize(*subscriptionList);
        snapshot.recurringHistory = RecurringRevenue::history(*subscriptionList, start, windowEnd);
    }
    snapshot.newCustomers = customers;
    snapshot.start = start;
    snapshot.end = windowEnd;
    snapshot.testMode = key.starts_with(kTestKeyPrefix);
    // Taken after the last read, so it marks when the data was complete and can be later than the
    // window's end.
    snapshot.fetchedAt = now();
    return snapshot;
}

// Returns every page or throws. A shortened list would give wrong totals without any sign of it.
std::vector<StripeTransaction> StripeClient::transactions(const std::string& key, std::int64_t start,
                                                          std::int64_t end,
                                                          const CancellationToken& cancellation) const {
    // Holds the ids of all pages so far, so a row repeated on a later page is caught as well as
    // one repeated within a page.
    std::set<std::string> seen;
    std::vector<StripeTransaction> rows;
    std::optional<std::string> cursor;
    for (int page = 0;; ++page) {
        cancellation.throwIfCancelled();
        QueryItems query = {{"limit", std::string(kPageSize)},
                            {"created[gte]", std::to_string(start)},
                            {"created[lt]", std::to_string(end)}};
        // The first request has no cursor; later ones ask for the rows that follow the last id
        // received.
        if (cursor)
            query.emplace_back("starting_after", *cursor);
        auto [pageRows, hasMore] = readAnswer(
            transport(), request("v1/balance_transactions", query, key), stripe_client_detail::kProviderName,
            [](const HttpResponse& response) { ensureOK(response); },
            [](std::string_view body) {
                return stripe_client_detail::decodeStripePage<StripeTransaction>(body,
                                                                                 StripeTransaction::decode);
            },
            cancellation);
        // The query already filters by time, yet each row is checked again, because one outside
        // the window or delivered twice would distort the sums. In a window from 1697408000 to
        // 1700000000, a row created at 1699999999 passes and one at 1700000000 throws.
        for (const StripeTransaction& row : pageRows) {
            if (row.created < start || row.created >= end || !seen.insert(row.id).second)
                throw IntegrationError(IntegrationError::Kind::response);
        }
        // Copied before the rows are moved out below, after which their ids can no longer be
        // relied on.
        const std::optional<std::string> lastId =
            pageRows.empty() ? std::nullopt : std::optional<std::string>(pageRows.back().id);
        rows.insert(rows.end(), std::make_move_iterator(pageRows.begin()),
                    std::make_move_iterator(pageRows.end()));
        if (!hasMore)
            return rows;
        // More rows are announced but cannot be reached: an empty page yields no cursor, and an
        // unchanged cursor would fetch the same page again. `page` counts from 0, so 99 is the
        // hundredth page; it is accepted if it is the last, because `hasMore` is tested first.
        if (!lastId || lastId == cursor || page == kMaxTransactionPages - 1)
            throw IntegrationError(IntegrationError::Kind::incomplete);
        cursor = lastId;
    }
}

std::optional<std::vector<RecurringRevenue::Subscription>>
StripeClient::subscriptions(const std::string& key, const CancellationToken& cancellation) const {
    std::vector<RecurringRevenue::Subscription> list;
    std::optional<std::string> cursor;
    for (int page = 0;; ++page) {
        cancellation.throwIfCancelled();
        // Stripe omits canceled subscriptions unless all are asked for, and this list also feeds
        // the history of past days.
        QueryItems query = {{"status", "all"}, {"limit", std::string(kPageSize)}};
        if (cursor)
            query.emplace_back("starting_after", *cursor);
        auto decoded =
            optionalRead(request("v1/subscriptions", query, key), cancellation, [](std::string_view body) {
                return stripe_client_detail::decodeStripePage<RecurringRevenue::Subscription>(
                    body, RecurringRevenue::Subscription::decode);
            });
        // A failing page drops the pages already collected, so the caller sees no list rather than
        // one cut off by an error.
        if (!decoded)
            return std::nullopt;
        auto& [pageRows, hasMore] = *decoded;
        const std::optional<std::string> lastId =
            pageRows.empty() ? std::nullopt : std::optional<std::string>(pageRows.back().id);
        list.insert(list.end(), std::make_move_iterator(pageRows.begin()),
                    std::make_move_iterator(pageRows.end()));
        // Unlike in transactions, each of these conditions ends the read normally with what was
        // collected. The tenth page (`page` 9) is the last one read, even when it announces more.
        if (!hasMore || !lastId || lastId == cursor || page + 1 == kMaxOptionalPages)
            return list;
        cursor = lastId;
    }
}

// Adds up page sizes without keeping the rows: pages of 100, 100 and 37 ids give 237. The time
// window is applied by the query alone.
std::optional<std::int64_t> StripeClient::newCustomers(const std::string& key, std::int64_t since,
                                                       std::int64_t before,
                                                       const CancellationToken& cancellation) const {
    std::int64_t count = 0;
    std::optional<std::string> cursor;
    for (int page = 0;; ++page) {
        cancellation.throwIfCancelled();
        QueryItems query = {{"limit", std::string(kPageSize)},
                            {"created[gte]", std::to_string(since)},
                            {"created[lt]", std::to_string(before)}};
        if (cursor)
            query.emplace_back("starting_after", *cursor);
        const auto decoded =
            optionalRead(request("v1/customers", query, key), cancellation, [](std::string_view body) {
                return stripe_client_detail::decodeStripePage<std::string>(body,
                                                                           stripe_client_detail::decodeIdRow);
            });
        if (!decoded)
            return std::nullopt;
        const auto& [ids, hasMore] = *decoded;
        count += static_cast<std::int64_t>(ids.size());
        const std::optional<std::string> lastId =
            ids.empty() ? std::nullopt : std::optional<std::string>(ids.back());
        // Reaching the page limit is no error, so with full pages of 100 the count stops at 1000.
        if (!hasMore || !lastId || lastId == cursor || page + 1 == kMaxOptionalPages)
            return count;
        cursor = lastId;
    }
}

} // namespace quillbrook
