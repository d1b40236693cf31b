#include "core/integrations/SentryIssue.h"

#include "core/base/Saturating.h"
#include "core/base/Url.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {
namespace sentry_issue_detail {

// A decimal integer with an optional leading "+" or "-", digits only, within 64 bits.
std::optional<std::int64_t> parseDecimalInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Accumulate towards the sign so that the most negative value is reachable.
        if (__builtin_mul_overflow(value, 10, &value))
            return std::nullopt;
        if (negative ? __builtin_sub_overflow(value, digit, &value)
                     : __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    return value;
}

// The events of the hourly buckets of `stats["24h"]` ([[unix time, count], …]), added exactly;
// nothing when there are no such stats. A bucket of another shape counts for nothing: the stats
// only feed one figure, and the issue reads the same without them.
std::optional<std::int64_t> lastDayEvents(const nlohmann::json& issue) {
    const auto stats = issue.find("stats");
    if (stats == issue.end() || !stats->is_object())
        return std::nullopt;
    const auto day = stats->find("24h");
    if (day == stats->end() || !day->is_array())
        return std::nullopt;
    __int128 total = 0;
    for (const nlohmann::json& bucket : *day) {
        if (!bucket.is_array() || bucket.size() != 2)
            continue;
        const nlohmann::json& events = bucket[1];
        if (events.is_number_unsigned())
            total += static_cast<__int128>(events.get<std::uint64_t>());
        else if (events.is_number_integer())
            total += events.get<std::int64_t>();
    }
    return saturatingInt64(total);
}

} // namespace sentry_issue_detail

std::int64_t SentryIssue::events() const {
    if (!count)
        return 0;
    return sentry_issue_detail::parseDecimalInteger(*count).value_or(0);
}

std::optional<Date> SentryIssue::lastSeenDate() const {
    if (!lastSeen)
        return std::nullopt;
    return parseIso8601(*lastSeen);
}

std::optional<std::string> SentryIssue::safeURL() const {
    if (!permalink)
        return std::nullopt;
    // The scheme and host count as written: the URL parser lower-cases both, which would let
    // "HTTPS://" and an upper-case host through.
    constexpr std::string_view kScheme = "https://";
    const std::string_view link = *permalink;
    if (!link.starts_with(kScheme))
        return std::nullopt;
    const std::string_view rest = link.substr(kScheme.size());
    const std::string_view writtenHost = rest.substr(0, rest.find_first_of("/?#"));
    const std::string sentryHost(kSentryWebHost);
    const bool onSentry = writtenHost == sentryHost || (writtenHost.size() > sentryHost.size() + 1 &&
                                                        writtenHost.ends_with("." + sentryHost));
    const auto parts = parseUrl(link);
    if (!onSentry || !parts || parts->scheme != "https" || !parts->user.empty() || !parts->password.empty() ||
        !parts->port.empty() || parts->host != writtenHost)
        return std::nullopt;
    return *permalink;
}

SentryIssue SentryIssue::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "issue");
    SentryIssue issue;
    issue.id = json::requireString(value, "id");
    issue.shortId = json::optionalString(value, "shortId");
    issue.title = json::requireString(value, "title");
    issue.culprit = json::optionalString(value, "culprit");
    issue.level = json::optionalString(value, "level");
    issue.count = json::optionalString(value, "count");
    issue.userCount = json::optionalInt(value, "userCount");
    issue.firstSeen = json::optionalString(value, "firstSeen");
    issue.lastSeen = json::optionalString(value, "lastSeen");
    issue.permalink = json::optionalString(value, "permalink");
    issue.eventsLast24h = sentry_issue_detail::lastDayEvents(value);
    return issue;
}

std::vector<SentryIssue> SentryIssue::decodeList(std::string_view body) {
    return json::decodeArray(json::parse(body), "issues", &SentryIssue::fromJson);
}

} // namespace quillbrook
