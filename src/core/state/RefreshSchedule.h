#pragma once

#include "core/base/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace quillbrook {

// When one provider of one project may be checked next: the last finish, the failures in a row,
// the backoff after a failure and the pause the provider announced. A plain value: it reads no
// clock; every operation takes the current date.
struct RefreshSchedule {
    // Failures in a row are counted up to this; the last one stops automatic checks.
    static constexpr std::int64_t kMaximumFailureCount = 7;

    std::optional<Date> lastFinishedAt;
    std::int64_t failureCount = 0;
    std::optional<Date> automaticRetryAt;
    std::optional<Date> serverRetryAt;
    bool requiresUserAction = false;

    // When the next automatic check is due: the latest of the last finish plus the polling interval
    // (60 s open with a key, 180 s open without, 300 s collapsed), the backoff date and the
    // provider's pause end; the distant past when none of them exists.
    Date nextCheck(bool expanded, bool authenticated) const;

    // Whether an automatic check should start at `at`.
    bool isDue(Date at, bool expanded, bool authenticated, bool enabled, bool suspended, bool connected,
               bool loading) const;

    // A manual refresh skips the due time but never the provider's own pause.
    bool allowsManualRefresh(Date at) const;

    void succeeded(Date at, std::optional<Date> serverRetryAt);
    void failed(Date at, std::optional<Date> serverRetryAt, bool requiresUserAction);

    // {"failureCount": 0, "requiresUserAction": false, "lastFinishedAt": …}; dates as seconds since
    // 2001-01-01, left out when absent.
    nlohmann::json toJson() const;
    // Throws DecodingError for a missing required key or a wrong type. A failure count outside
    // 0…7 is clamped into that range.
    static RefreshSchedule fromJson(const nlohmann::json& value);

    friend bool operator==(const RefreshSchedule&, const RefreshSchedule&) = default;
};

} // namespace quillbrook
