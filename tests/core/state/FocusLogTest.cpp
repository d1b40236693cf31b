/*
 * Checks the log of finished focus sessions: what it accepts, how it adds up days, and how it is
 * stored as JSON. Days belong to a calendar's time zone, so the same log is read in Madrid and in
 * UTC around a clock change, where the two disagree about which day a session falls on. The log
 * holds at most 500 records, and the oldest go first, both when adding and when decoding.
 */
#include "core/state/FocusLog.h"

#include "core/json/StrictJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace quillbrook {
namespace {

// The text must be a valid date, since the parsed result is dereferenced directly.
Date utc(const char* text) {
    return *parseIso8601(text);
}

// Sessions of zero or negative length are dropped without an error.
TEST(FocusLogTest, AddKeepsWholeSessionsAndTheNewest500) {
    FocusLog log;
    log.add(0, utc("2024-05-01T10:00:00Z"));
    log.add(-3, utc("2024-05-01T10:00:00Z"));
    EXPECT_TRUE(log.records().empty());

    // Each session stores its own number as minutes and as time, so the record that fell out can
    // be recognised. After 501 additions number 1 is gone, and the log runs from 2 to 501.
    for (int i = 1; i <= 501; ++i)
        log.add(i, dateFromReferenceSeconds(i));
    ASSERT_EQ(log.records().size(), 500u);
    EXPECT_EQ(log.records().front(), (FocusRecord{dateFromReferenceSeconds(2), 2}));
    EXPECT_EQ(log.records().back(), (FocusRecord{dateFromReferenceSeconds(501), 501}));
}

// Madrid moves its clocks forward at 02:00 on 2024-03-31; days begin at 23:00 UTC before it and
// at 22:00 UTC after it.
FocusLog logAroundTheClockChange() {
    FocusLog log;
    log.add(25, utc("2024-03-29T22:30:00Z")); // Madrid 23:30 on the 29th, UTC the 29th
    log.add(50, utc("2024-03-30T23:30:00Z")); // Madrid 00:30 on the 31st, UTC the 30th
    log.add(15, utc("2024-03-31T21:30:00Z")); // Madrid 23:30 on the 31st, UTC the 31st
    log.add(10, utc("2024-03-31T22:30:00Z")); // Madrid 00:30 on April 1st, UTC the 31st
    return log;
}

// A date stands for the whole calendar day that contains it, whatever its time of day.
TEST(FocusLogTest, MinutesAndSessionsPerDayInTheCalendarsZone) {
    const FocusLog log = logAroundTheClockChange();
    struct Case {
        const char* zone;
        const char* on;
        std::int64_t minutes;
        std::int64_t sessions;
    };
    // Madrid's March 31 runs from 23:00 UTC on the 30th to 22:00 UTC on the 31st, only 23 hours.
    // It holds the sessions of 50 and 15 minutes, hence 65 in 2 sessions. The UTC day of the same
    // date holds those of 15 and 10, hence 25 in 2.
    const Case cases[] = {
        {"Europe/Madrid", "2024-03-31T12:00:00Z", 65, 2}, {"Europe/Madrid", "2024-03-30T22:59:59Z", 0, 0},
        {"Europe/Madrid", "2024-03-29T23:00:00Z", 0, 0},  {"Europe/Madrid", "2024-03-29T22:59:00Z", 25, 1},
        {"Europe/Madrid", "2024-04-01T08:00:00Z", 10, 1}, {"UTC", "2024-03-31T00:00:00Z", 25, 2},
        {"UTC", "2024-03-30T23:59:59Z", 50, 1},           {"UTC", "2024-03-29T00:00:00Z", 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zone << " " << c.on);
        const Calendar calendar(c.zone);
        EXPECT_EQ(log.minutes(utc(c.on), calendar), c.minutes);
        EXPECT_EQ(log.sessions(utc(c.on), calendar), c.sessions);
    }
}

// The result has one entry per day, oldest first, each marked with the moment its day begins. Days
// without a session are present with 0 minutes.
TEST(FocusLogTest, DailyMinutesEndWithTheDayOfTheEndDate) {
    const FocusLog log = logAroundTheClockChange();
    struct Case {
        const char* zone;
        std::vector<std::pair<const char*, std::int64_t>> days;
    };
    const Case cases[] = {
        {"Europe/Madrid",
         {{"2024-03-27T23:00:00Z", 0},
          {"2024-03-28T23:00:00Z", 25},
          {"2024-03-29T23:00:00Z", 0},
          {"2024-03-30T23:00:00Z", 65}}},
        {"UTC",
         {{"2024-03-28T00:00:00Z", 0},
          {"2024-03-29T00:00:00Z", 25},
          {"2024-03-30T00:00:00Z", 50},
          {"2024-03-31T00:00:00Z", 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const Calendar calendar(c.zone);
        // The end date selects a day and does not cut it off. In UTC the session finished at 22:30
        // still counts towards the 31st, giving 15 + 10 = 25, although the end date is 21:45. In
        // Madrid that session belongs to April 1 and is left out.
        const std::vector<FocusLog::DayMinutes> days =
            log.dailyMinutes(4, utc("2024-03-31T21:45:00Z"), calendar);
        ASSERT_EQ(days.size(), c.days.size());
        for (std::size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(formatIso8601(days[i].day), c.days[i].first);
            EXPECT_EQ(days[i].minutes, c.days[i].second);
        }
    }
    const Calendar calendar = Calendar::utc();
    EXPECT_EQ(log.dailyMinutes(7, utc("2024-03-31T12:00:00Z"), calendar).size(), 7u);
    EXPECT_TRUE(log.dailyMinutes(0, utc("2024-03-31T12:00:00Z"), calendar).empty());
    EXPECT_TRUE(log.dailyMinutes(-2, utc("2024-03-31T12:00:00Z"), calendar).empty());
}

// Dates are stored as reference seconds and may carry a fraction, while minutes must be whole
// numbers.
TEST(FocusLogTest, StoredFormRoundTripsAndKeepsTheNewest500) {
    FocusLog log;
    EXPECT_EQ(log.toJson(), nlohmann::json::parse(R"({"records":[]})"));
    log.add(25, dateFromReferenceSeconds(700000000.5));
    log.add(50, dateFromReferenceSeconds(700003600));
    const nlohmann::json encoded = log.toJson();
    EXPECT_EQ(
        encoded,
        nlohmann::json::parse(
            R"({"records":[{"finishedAt":700000000.5,"minutes":25},{"finishedAt":700003600,"minutes":50}]})"));
    EXPECT_EQ(FocusLog::fromJson(encoded), log);

    nlohmann::json many = {{"records", nlohmann::json::array()}};
    // Record i has i + 1 minutes. Of 510 records the first 10 are cut, so the oldest one left is i
    // = 10 with 11 minutes.
    for (int i = 0; i < 510; ++i)
        many["records"].push_back({{"finishedAt", i}, {"minutes", i + 1}});
    const FocusLog trimmed = FocusLog::fromJson(many);
    ASSERT_EQ(trimmed.records().size(), 500u);
    EXPECT_EQ(trimmed.records().front().minutes, 11);

    // A missing or null list, a missing field, fractional minutes, a date as text and an object in
    // place of the list each make decoding throw. No partly read log is returned.
    for (const char* body :
         {R"({})", R"({"records":null})", R"({"records":[{"finishedAt":1}]})",
          R"({"records":[{"minutes":1}]})", R"({"records":[{"finishedAt":1,"minutes":1.5}]})",
          R"({"records":[{"finishedAt":"today","minutes":1}]})", R"({"records":{}})"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(FocusLog::fromJson(nlohmann::json::parse(body)), DecodingError);
    }
}

// Two records of the largest 64-bit value fall on one day. Their sum must stop at that value,
// because signed overflow is undefined behaviour in C++.
TEST(FocusLogTest, DayTotalsOfHugeStoredRecordsDoNotOverflow) {
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const FocusLog log = FocusLog::fromJson(nlohmann::json{
        {"records", {{{"finishedAt", 10}, {"minutes", huge}}, {{"finishedAt", 20}, {"minutes", huge}}}}});
    EXPECT_EQ(log.minutes(dateFromReferenceSeconds(30), Calendar::utc()), huge);
}

} // namespace
} // namespace quillbrook
