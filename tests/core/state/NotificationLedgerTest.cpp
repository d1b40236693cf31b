/*
 * Checks which failure events are announced and how that memory and the user's preferences are
 * stored. The ledger tests pass successive snapshots through the fixture's announce(), which calls
 * newEvents() and returns the ids that came back. One ledger lives through a whole test, so the
 * order of the calls decides the results. The preference tests work without a ledger and use
 * tables of cases for the quiet hours and the rejected JSON.
 */
#include "core/state/NotificationLedger.h"

#include "core/base/Calendar.h"
#include "core/json/StrictJson.h"
#include "core/state/NotificationPreferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace quillbrook {
namespace {

AttentionEvent ledgerEvent(const std::string& id) {
    return {id, "Deploys", "title", "detail"};
}

std::vector<AttentionEvent> ledgerEvents(std::initializer_list<const char*> ids) {
    std::vector<AttentionEvent> events;
    for (const char* id : ids)
        events.push_back(ledgerEvent(id));
    return events;
}

std::vector<std::string> ledgerIds(const std::vector<AttentionEvent>& events) {
    std::vector<std::string> ids;
    for (const auto& event : events)
        ids.push_back(event.id);
    return ids;
}

// Both fields need setting, because a default-built value is disabled and has quiet hours on.
NotificationPreferences enabledPreferences() {
    NotificationPreferences preferences;
    preferences.enabled = true;
    preferences.quietHours = false;
    return preferences;
}

class NotificationLedgerTest : public ::testing::Test {
protected:
    // Calls within a test share m_ledger, so a snapshot passed here is remembered for the next
    // call. The default arguments describe the plain case: one scope, nothing silenced, noon UTC.
    std::vector<std::string> announce(std::vector<AttentionEvent> events,
                                      const std::string& scope = "P.vercel",
                                      const NotificationPreferences& preferences = enabledPreferences()) {
        return ledgerIds(m_ledger.newEvents(events, scope, preferences, m_noon, m_calendar));
    }

    NotificationLedger m_ledger;
    Calendar m_calendar = Calendar::utc();
    Date m_noon = *parseIso8601("2026-05-04T12:00:00Z");
};

TEST_F(NotificationLedgerTest, FirstSnapshotOfAScopeIsASilentBaseline) {
    EXPECT_TRUE(announce(ledgerEvents({"a", "b", "c"})).empty());
    EXPECT_EQ(*m_ledger.seenIds("P.vercel"), (std::vector<std::string>{"a", "b", "c"}));
    // New ids come back in snapshot order, wherever they stand among the known ones.
    EXPECT_EQ(announce(ledgerEvents({"d", "a", "b", "e", "c"})), (std::vector<std::string>{"d", "e"}));
    EXPECT_TRUE(announce(ledgerEvents({"a", "d"})).empty());
    // Scopes are remembered apart: the same ids elsewhere make a new baseline.
    EXPECT_TRUE(announce(ledgerEvents({"x"}), "P.github").empty());
    EXPECT_EQ(announce(ledgerEvents({"x"})), (std::vector<std::string>{"x"}));
}

TEST_F(NotificationLedgerTest, AnEmptyFirstSnapshotStillMakesTheScopeKnown) {
    EXPECT_TRUE(announce({}).empty());
    // Null would mean an unknown scope; the assert stops the test before the next line
    // dereferences it.
    ASSERT_NE(m_ledger.seenIds("P.vercel"), nullptr);
    EXPECT_TRUE(m_ledger.seenIds("P.vercel")->empty());
    EXPECT_EQ(announce(ledgerEvents({"a"})), (std::vector<std::string>{"a"}));
}

TEST_F(NotificationLedgerTest, KeepsTheNewestTwoHundredFiftySixIds) {
    std::vector<AttentionEvent> many;
    for (int i = 0; i < 256; ++i)
        many.push_back(ledgerEvent("id" + std::to_string(i)));
    announce(many);
    // The baseline filled the scope with id0 to id255, so this 257th id pushes out id0, the
    // oldest. Ids missing from the current snapshot stay held: this one-event snapshot leaves id1
    // to id255 in place.
    EXPECT_EQ(announce(ledgerEvents({"new"})), (std::vector<std::string>{"new"}));
    const auto& held = *m_ledger.seenIds("P.vercel");
    ASSERT_EQ(held.size(), 256u);
    EXPECT_EQ(held.front(), "id1");
    EXPECT_EQ(held.back(), "new");
    // The id pushed out counts as fresh again.
    EXPECT_EQ(announce(ledgerEvents({"id0"})), (std::vector<std::string>{"id0"}));
}

TEST_F(NotificationLedgerTest, SilencedFailuresAreRememberedAndNeverAnnouncedLater) {
    NotificationPreferences off = enabledPreferences();
    off.enabled = false;
    NotificationPreferences noBuilds = enabledPreferences();
    noBuilds.buildFailures = false;
    NotificationPreferences quiet = enabledPreferences();
    quiet.quietHours = true;
    quiet.quietStart = 11;
    quiet.quietEnd = 13;

    // The empty baseline has to come first. Without it the next call would be silent because the
    // scope is new, not because of the preference under test.
    announce({});
    // Each snapshot adds one id, so a, b and c are held back by different settings: the main
    // switch, build failures turned off, and quiet hours around noon. An id that was silenced but
    // not stored would come back together with d in the last call.
    EXPECT_TRUE(announce(ledgerEvents({"a"}), "P.vercel", off).empty());
    EXPECT_TRUE(announce(ledgerEvents({"a", "b"}), "P.vercel", noBuilds).empty());
    EXPECT_TRUE(announce(ledgerEvents({"a", "b", "c"}), "P.vercel", quiet).empty());
    EXPECT_EQ(announce(ledgerEvents({"a", "b", "c", "d"})), (std::vector<std::string>{"d"}));
}

TEST_F(NotificationLedgerTest, StoredFormRoundTrips) {
    announce(ledgerEvents({"deploy:a:ERROR", "deploy:b:ERROR"}), "P.vercel");
    announce({}, "P.github");
    const nlohmann::json stored = m_ledger.toJson();
    // nlohmann::json sorts object keys, so the text does not depend on the order in which scopes
    // were added. The empty P.github list must be written too: without it the scope would be
    // unknown after loading, and its next failure would pass as a silent baseline.
    EXPECT_EQ(stored.dump(), R"({"seen":{"P.github":[],"P.vercel":["deploy:a:ERROR","deploy:b:ERROR"]}})");
    EXPECT_EQ(NotificationLedger::fromJson(stored), m_ledger);
    EXPECT_EQ(NotificationLedger::fromJson(json::parse(R"({"seen":{},"other":1})")), NotificationLedger());

    // These are well-formed JSON with the wrong shape, so the error has to come from fromJson().
    // Unlike the extra key above, a missing or mistyped "seen" is not tolerated.
    const char* invalid[] = {R"({})",
                             R"({"seen":null})",
                             R"({"seen":[]})",
                             R"({"seen":{"s":"a"}})",
                             R"({"seen":{"s":[1]}})",
                             R"({"seen":{"s":null}})",
                             R"([])"};
    for (const char* text : invalid)
        EXPECT_THROW(NotificationLedger::fromJson(json::parse(text)), DecodingError) << text;
}

// The start hour is quiet and the end hour is not: with 9 to 17, 16:59 is quiet and 17:00 is not.
// A start later than the end wraps past midnight, so 22 to 8 covers 00:30. Equal hours give an
// empty range, not a whole day.
TEST(NotificationPreferencesTest, QuietHoursFollowTheCalendarsHour) {
    struct Case {
        const char* zone;
        const char* instant;
        std::int64_t start;
        std::int64_t end;
        bool quiet;
    };
    const Case cases[] = {
        {"UTC", "2026-05-04T22:00:00Z", 22, 8, true},
        {"UTC", "2026-05-04T21:59:59Z", 22, 8, false},
        {"UTC", "2026-05-04T07:59:00Z", 22, 8, true},
        {"UTC", "2026-05-04T08:00:00Z", 22, 8, false},
        {"UTC", "2026-05-04T00:30:00Z", 22, 8, true},
        {"UTC", "2026-05-04T09:00:00Z", 9, 17, true},
        {"UTC", "2026-05-04T16:59:00Z", 9, 17, true},
        {"UTC", "2026-05-04T17:00:00Z", 9, 17, false},
        {"UTC", "2026-05-04T08:59:00Z", 9, 17, false},
        {"UTC", "2026-05-04T03:00:00Z", 5, 5, false},
        // Madrid changes to summer time on 29 March 2026: 06:30 UTC is 07:30 the day before
        // and 08:30 that day.
        {"Europe/Madrid", "2026-03-28T06:30:00Z", 22, 8, true},
        {"Europe/Madrid", "2026-03-29T06:30:00Z", 22, 8, false},
        {"UTC", "2026-03-29T06:30:00Z", 22, 8, true},
        {"Europe/Madrid", "2026-10-24T20:30:00Z", 22, 8, true},  // 22:30 summer time
        {"Europe/Madrid", "2026-10-25T20:30:00Z", 22, 8, false}, // 21:30 winter time
    };
    for (const Case& c : cases) {
        // The default leaves enabled false, yet quiet rows are expected: isQuiet() answers for the
        // hours alone, not for the main switch.
        NotificationPreferences preferences;
        preferences.quietStart = c.start;
        preferences.quietEnd = c.end;
        const Date at = *parseIso8601(c.instant);
        EXPECT_EQ(preferences.isQuiet(at, Calendar(c.zone)), c.quiet) << c.zone << " " << c.instant;
        preferences.quietHours = false;
        EXPECT_FALSE(preferences.isQuiet(at, Calendar(c.zone))) << c.instant;
    }
}

TEST(NotificationPreferencesTest, StoredFormHasAllSixKeys) {
    const NotificationPreferences defaults;
    EXPECT_FALSE(defaults.enabled);
    EXPECT_EQ(defaults.toJson().dump(), R"({"buildFailures":true,"enabled":false,"focusCompletion":true,)"
                                        R"("quietEnd":8,"quietHours":true,"quietStart":22})");
    NotificationPreferences changed;
    changed.enabled = true;
    changed.focusCompletion = false;
    changed.quietStart = 23;
    changed.quietEnd = 6;
    EXPECT_EQ(NotificationPreferences::fromJson(changed.toJson()), changed);
    EXPECT_NE(changed, defaults);

    // All six keys are required, with no fallback to defaults, and types are not converted: 1 is
    // no boolean, "22" no number, and 22.5 no hour.
    const char* invalid[] = {
        R"({"enabled":true,"focusCompletion":true,"buildFailures":true,"quietHours":true,"quietStart":22})",
        R"({"enabled":1,"focusCompletion":true,"buildFailures":true,"quietHours":true,"quietStart":22,"quietEnd":8})",
        R"({"enabled":true,"focusCompletion":true,"buildFailures":true,"quietHours":true,"quietStart":"22","quietEnd":8})",
        R"({"enabled":true,"focusCompletion":true,"buildFailures":true,"quietHours":true,"quietStart":22.5,"quietEnd":8})",
        R"({"enabled":null,"focusCompletion":true,"buildFailures":true,"quietHours":true,"quietStart":22,"quietEnd":8})",
        R"([true])",
    };
    for (const char* text : invalid)
        EXPECT_THROW(NotificationPreferences::fromJson(json::parse(text)), DecodingError) << text;
}

} // namespace
} // namespace quillbrook
