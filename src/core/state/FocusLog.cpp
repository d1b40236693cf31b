/*
 * Keeps finished focus sessions in a capped list and answers how many minutes or sessions fall on
 * a calendar day. No daily totals are stored: each query turns every record's finish time into a
 * day with the calendar it is given, then sums the records whose day matches, so another calendar
 * can give other totals. Adding and decoding both end in the same trim, which drops records from
 * the front and so relies on the oldest standing first.
 */
#include "core/state/FocusLog.h"

#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace quillbrook {
namespace focus_log_detail {

bool sameDay(const Calendar::Day& a, const Calendar::Day& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Stored records are not bounded; a sum that would overflow stays at the largest value.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // An overflow needs both numbers to have the same sign, so the sign of b alone tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

struct DayTotal {
    std::int64_t minutes = 0;
    std::int64_t sessions = 0;
};

// Index i pairs a record with its day, so recordDays must come from daysOf on these same records,
// unchanged in between.
DayTotal totalOn(const std::vector<FocusRecord>& records, const std::vector<Calendar::Day>& recordDays,
                 const Calendar::Day& day) {
    DayTotal total;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (sameDay(recordDays[i], day)) {
            total.minutes = saturatingAdd(total.minutes, records[i].minutes);
            ++total.sessions;
        }
    }
    return total;
}

std::vector<Calendar::Day> daysOf(const std::vector<FocusRecord>& records, const Calendar& calendar) {
    std::vector<Calendar::Day> days;
    days.reserve(records.size());
    for (const FocusRecord& record : records)
        days.push_back(calendar.day(record.finishedAt));
    return days;
}

} // namespace focus_log_detail

void FocusLog::add(std::int64_t minutes, Date at) {
    if (minutes < 1)
        return;
    m_records.push_back(FocusRecord{at, minutes});
    trim();
}

void FocusLog::trim() {
    // With 503 records the first 3 go. The size test is needed because in a shorter list end minus
    // 500 would lie before the beginning.
    if (m_records.size() > kMaximumRecords)
        m_records.erase(m_records.begin(), m_records.end() - static_cast<std::ptrdiff_t>(kMaximumRecords));
}

std::int64_t FocusLog::minutes(Date on, const Calendar& calendar) const {
    using namespace focus_log_detail;
    return totalOn(m_records, daysOf(m_records, calendar), calendar.day(on)).minutes;
}

std::int64_t FocusLog::sessions(Date on, const Calendar& calendar) const {
    using namespace focus_log_detail;
    return totalOn(m_records, daysOf(m_records, calendar), calendar.day(on)).sessions;
}

std::vector<FocusLog::DayMinutes> FocusLog::dailyMinutes(int days, Date endingAt,
                                                         const Calendar& calendar) const {
    using namespace focus_log_detail;
    std::vector<DayMinutes> result;
    if (days <= 0)
        return result;
    result.reserve(static_cast<std::size_t>(days));
    // The records' days do not depend on the day asked for, so they are worked out once and reused
    // for each pass of the loop.
    const std::vector<Calendar::Day> recordDays = daysOf(m_records, calendar);
    const Date lastDay = calendar.startOfDay(endingAt);
    // Counting down puts the oldest day first: 3 days give the offsets -2, -1 and 0.
    for (int back = days - 1; back >= 0; --back) {
        const Date day = calendar.addingDays(lastDay, -back);
        result.push_back(DayMinutes{day, totalOn(m_records, recordDays, calendar.day(day)).minutes});
    }
    return result;
}

nlohmann::json FocusLog::toJson() const {
    nlohmann::json records = nlohmann::json::array();
    for (const FocusRecord& record : m_records)
        records.push_back(record.toJson());
    return nlohmann::json{{"records", std::move(records)}};
}

FocusLog FocusLog::fromJson(const nlohmann::json& value) {
    json::requireObject(value, "focus log");
    FocusLog log;
    for (const nlohmann::json& record : json::requireArrayKey(value, "records"))
        log.m_records.push_back(FocusRecord::fromJson(record));
    // Records are appended without add, so the cap is applied here, once the whole list is read; a
    // bad record among those to be dropped still throws.
    log.trim();
    return log;
}

} // namespace quillbrook
