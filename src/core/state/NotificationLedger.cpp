/*
 * Each call to newEvents compares incoming event ids with those held for their scope, stores the
 * new ones first and only then decides whether the caller gets anything to announce. That order
 * makes the stored map the single source of what counts as new, whatever the preferences say. The
 * JSON pair carries the same map across restarts.
 */
#include "core/state/NotificationLedger.h"

#include "core/base/Calendar.h"
#include "core/json/StrictJson.h"
#include "core/state/NotificationPreferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace quillbrook {

std::vector<AttentionEvent> NotificationLedger::newEvents(const std::vector<AttentionEvent>& events,
                                                          const std::string& scope,
                                                          const NotificationPreferences& preferences, Date at,
                                                          const Calendar& calendar) {
    const auto held = m_seen.find(scope);
    const bool scopeWasKnown = held != m_seen.end();
    std::vector<std::string> ids = scopeWasKnown ? held->second : std::vector<std::string>();
    const std::set<std::string> known(ids.begin(), ids.end());

    std::vector<AttentionEvent> fresh;
    for (const AttentionEvent& event : events) {
        if (known.count(event.id) == 0)
            fresh.push_back(event);
    }
    for (const AttentionEvent& event : fresh)
        ids.push_back(event.id);
    // Drops from the front, where the oldest ids are: 250 held plus 10 fresh makes 260, so the
    // first 4 go. A dropped id counts as new if it turns up again.
    if (ids.size() > kMaxIdsPerScope)
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kMaxIdsPerScope));
    // Remembered before the tests below, so failures seen while silent are never announced later.
    m_seen[scope] = std::move(ids);

    // Even a call with no events makes the scope known, because the assignment above creates its
    // entry; the next call can then announce.
    if (!scopeWasKnown)
        return {};
    if (!preferences.enabled || !preferences.buildFailures)
        return {};
    if (preferences.isQuiet(at, calendar))
        return {};
    return fresh;
}

const std::vector<std::string>* NotificationLedger::seenIds(const std::string& scope) const {
    // The pointer refers to the stored list itself, so a later newEvents for the same scope
    // changes what it shows.
    const auto it = m_seen.find(scope);
    return it == m_seen.end() ? nullptr : &it->second;
}

nlohmann::json NotificationLedger::toJson() const {
    nlohmann::json seen = nlohmann::json::object();
    for (const auto& [scope, ids] : m_seen)
        seen[scope] = ids;
    return nlohmann::json{{"seen", std::move(seen)}};
}

// Lists are taken at any length; one above the limit is trimmed by the next newEvents for its
// scope. An empty list still makes its scope known, so no silent baseline follows.
NotificationLedger NotificationLedger::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "notification ledger");
    NotificationLedger ledger;
    const nlohmann::json& seen = json::requireObjectKey(value, "seen");
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        const std::string what = "seen." + it.key();
        std::vector<std::string> ids;
        for (const nlohmann::json& id : json::requireArray(it.value(), what))
            ids.push_back(json::asString(id, what));
        ledger.m_seen.emplace(it.key(), std::move(ids));
    }
    return ledger;
}

} // namespace quillbrook
