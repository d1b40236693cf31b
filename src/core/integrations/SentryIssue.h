#pragma once

#include "core/base/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The host of the Sentry web application and its interface.
inline constexpr std::string_view kSentryWebHost = "sentry.io";

// One unresolved issue of a Sentry project, as the project's issue list returns it.
struct SentryIssue {
    std::string id;
    std::optional<std::string> shortId;
    std::string title;
    std::optional<std::string> culprit;
    std::optional<std::string> level;
    // Sentry sends the event count as a string.
    std::optional<std::string> count;
    std::optional<std::int64_t> userCount;
    std::optional<std::string> firstSeen;
    std::optional<std::string> lastSeen;
    std::optional<std::string> permalink;
    // The events of the last 24 hours: the sum of the issue's hourly `stats` for "24h" (the
    // list asks for that period); nothing when the answer holds no such stats. `count` is the
    // issue's total since it was first seen.
    std::optional<std::int64_t> eventsLast24h;

    // `count` (every event since the issue was first seen) as a decimal integer with an optional
    // sign; 0 when absent or not such a number.
    std::int64_t events() const;
    // `lastSeen` as an internet date and time, with or without fractional seconds.
    std::optional<Date> lastSeenDate() const;
    // `permalink` when it is an https link on the Sentry web host or one of its subdomains,
    // with no user, password or port.
    std::optional<std::string> safeURL() const;

    // Strict decoding: a missing required key or a value of the wrong type throws DecodingError.
    static SentryIssue fromJson(const nlohmann::json& value);
    // A whole answer: a JSON array of issues. One invalid issue invalidates the list.
    static std::vector<SentryIssue> decodeList(std::string_view body);

    bool operator==(const SentryIssue&) const = default;
};

} // namespace quillbrook
