#pragma once

#include "core/base/Date.h"
#include "core/state/AttentionEvent.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace quillbrook {

class Calendar;
struct NotificationPreferences;

// The memory of attention events already seen, per scope (a project identifier followed by
// ".github" or ".vercel"), which decides what is new enough to announce. Stored under
// "notifications.ledger.v1".
class NotificationLedger {
public:
    // Ids remembered per scope, oldest first.
    static constexpr std::size_t kMaxIdsPerScope = 256;

    NotificationLedger() = default;

    // Remembers the ids of `events` not seen before in `scope` (always, whatever is announced)
    // and returns those fresh events, in input order, when they should be announced: not for
    // the first call of a scope (a silent baseline), not while notifications or build-failure
    // notifications are off, and not in quiet hours.
    std::vector<AttentionEvent> newEvents(const std::vector<AttentionEvent>& events, const std::string& scope,
                                          const NotificationPreferences& preferences, Date at,
                                          const Calendar& calendar);

    // The ids held for a scope, oldest first; nothing for an unknown scope.
    const std::vector<std::string>* seenIds(const std::string& scope) const;

    // {"seen": {scope: [id, …]}}; reading requires "seen" and throws DecodingError otherwise.
    nlohmann::json toJson() const;
    static NotificationLedger fromJson(const nlohmann::json& value);

    bool operator==(const NotificationLedger&) const = default;

private:
    std::map<std::string, std::vector<std::string>> m_seen;
};

} // namespace quillbrook
