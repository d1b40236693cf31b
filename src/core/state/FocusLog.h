#pragma once

#include "core/base/Calendar.h"
#include "core/base/Date.h"
#include "core/state/FocusRecord.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillbrook {

// The completed focus sessions, oldest first, at most 500, and how much was focused per day.
// Days are the calendar's days: its time zone decides where they begin.
class FocusLog {
public:
    static constexpr std::size_t kMaximumRecords = 500;

    struct DayMinutes {
        Date day; // the start of the day
        std::int64_t minutes = 0;

        friend bool operator==(const DayMinutes&, const DayMinutes&) = default;
    };

    FocusLog() = default;

    const std::vector<FocusRecord>& records() const { return m_records; }

    // Appends a session of at least one minute; beyond 500 records the oldest go.
    void add(std::int64_t minutes, Date at);

    // Minutes and sessions finished on the day that holds `on`.
    std::int64_t minutes(Date on, const Calendar& calendar) const;
    std::int64_t sessions(Date on, const Calendar& calendar) const;

    // The `days` days ending with the day of `endingAt`, oldest first, each with its minutes; empty
    // for a count of 0 or less.
    std::vector<DayMinutes> dailyMinutes(int days, Date endingAt, const Calendar& calendar) const;

    // {"records": [FocusRecord, …]}, oldest first.
    nlohmann::json toJson() const;
    // Throws DecodingError when "records" or any record does not decode. A longer list keeps its
    // newest 500 records.
    static FocusLog fromJson(const nlohmann::json& value);

    friend bool operator==(const FocusLog&, const FocusLog&) = default;

private:
    void trim();

    std::vector<FocusRecord> m_records;
};

} // namespace quillbrook
