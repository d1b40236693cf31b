/*
 * Works out when a provider may be checked again. The outcome of each check goes in through
 * succeeded or failed, which rewrite the stored dates and the failure count; nextCheck combines
 * those dates, and isDue adds the conditions under which an automatic check may start. Manual
 * refreshes look only at the server's pause, and the JSON pair preserves the state.
 */
#include "core/state/RefreshSchedule.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quillbrook {
namespace refresh_schedule_detail {

// Year 1 of the common era, as the earliest date any check can be due.
const Date kDistantPast = dateFromReferenceSeconds(-63114076800.0);

// Takes effect only at the seventh failure, where doubling would give 3840 seconds; the sixth
// still waits 1920.
constexpr double kMaximumBackoffSeconds = 3600.0;

double pollingInterval(bool expanded, bool authenticated) {
    if (!expanded)
        return 300.0;
    return authenticated ? 60.0 : 180.0;
}

std::optional<Date> optionalDate(const nlohmann::json& object, std::string_view key) {
    const std::optional<double> seconds = json::optionalNumber(object, key);
    if (!seconds)
        return std::nullopt;
    return dateFromReferenceSeconds(*seconds);
}

} // namespace refresh_schedule_detail

Date RefreshSchedule::nextCheck(bool expanded, bool authenticated) const {
    std::optional<Date> latest;
    // Keeps the later date and ignores absent ones, so the order of the calls below does not
    // matter.
    const auto consider = [&latest](std::optional<Date> candidate) {
        if (candidate && (!latest || *candidate > *latest))
            latest = candidate;
    };
    // The interval is not stored but applied on each query, so opening the panel can bring the
    // next check forward. Collapsed, its 300 seconds outlast the backoffs of the first three
    // failures (60, 120, 240); from the fourth, 480 wins.
    if (lastFinishedAt)
        consider(*lastFinishedAt +
                 Seconds(refresh_schedule_detail::pollingInterval(expanded, authenticated)));
    consider(automaticRetryAt);
    consider(serverRetryAt);
    return latest.value_or(refresh_schedule_detail::kDistantPast);
}

// The due date itself counts as due. A schedule that has never finished a check and holds no retry
// dates is due at once if the other conditions allow it.
bool RefreshSchedule::isDue(Date at, bool expanded, bool authenticated, bool enabled, bool suspended,
                            bool connected, bool loading) const {
    return enabled && !suspended && connected && !loading && !requiresUserAction &&
           nextCheck(expanded, authenticated) <= at;
}

// Neither the backoff nor requiresUserAction is consulted, so a manual refresh remains possible
// after automatic checks have stopped, and its success clears that stop.
bool RefreshSchedule::allowsManualRefresh(Date at) const {
    return !serverRetryAt || *serverRetryAt <= at;
}

void RefreshSchedule::succeeded(Date at, std::optional<Date> newServerRetryAt) {
    lastFinishedAt = at;
    failureCount = 0;
    automaticRetryAt.reset();
    requiresUserAction = false;
    // Replaces the old pause even when the new value is absent, so a pause lasts only until the
    // next recorded outcome; failed does the same.
    serverRetryAt = newServerRetryAt;
}

void RefreshSchedule::failed(Date at, std::optional<Date> newServerRetryAt, bool userActionNeeded) {
    // The fields are open to callers: keep the count within 0…7 before adding to it.
    const std::int64_t count = std::clamp<std::int64_t>(failureCount, 0, kMaximumFailureCount - 1) + 1;
    lastFinishedAt = at;
    failureCount = count;
    // Doubles from one minute: count 1 shifts by 0 for 60 seconds, count 4 by 3 for 480. The clamp
    // above keeps the shift between 0 and 6.
    const double backoff = std::min(60.0 * static_cast<double>(std::int64_t{1} << (count - 1)),
                                    refresh_schedule_detail::kMaximumBackoffSeconds);
    automaticRetryAt = at + Seconds(backoff);
    serverRetryAt = newServerRetryAt;
    // Set afresh on each failure: below the seventh, a failure that needs no user action clears an
    // earlier stop.
    requiresUserAction = userActionNeeded || count >= kMaximumFailureCount;
}

nlohmann::json RefreshSchedule::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    if (lastFinishedAt)
        object["lastFinishedAt"] = referenceSeconds(*lastFinishedAt);
    object["failureCount"] = failureCount;
    if (automaticRetryAt)
        object["automaticRetryAt"] = referenceSeconds(*automaticRetryAt);
    if (serverRetryAt)
        object["serverRetryAt"] = referenceSeconds(*serverRetryAt);
    object["requiresUserAction"] = requiresUserAction;
    return object;
}

RefreshSchedule RefreshSchedule::fromJson(const nlohmann::json& value) {
    using namespace refresh_schedule_detail;
    json::requireObject(value, "refresh schedule");
    RefreshSchedule schedule;
    // The clamp admits 7 itself, since failed stores that value and a saved schedule must read
    // back equal.
    schedule.failureCount =
        std::clamp<std::int64_t>(json::requireInt(value, "failureCount"), 0, kMaximumFailureCount);
    schedule.requiresUserAction = json::requireBool(value, "requiresUserAction");
    schedule.lastFinishedAt = optionalDate(value, "lastFinishedAt");
    schedule.automaticRetryAt = optionalDate(value, "automaticRetryAt");
    schedule.serverRetryAt = optionalDate(value, "serverRetryAt");
    return schedule;
}

} // namespace quillbrook
