#pragma once

#include "core/base/Date.h"

#include <memory>
#include <string>

namespace quillbrook {

// The Gregorian calendar in one time zone, for day arithmetic in the user's zone (commit days,
// focus days, quiet hours). Provider days are UTC days: use Calendar::utc() for those.
class Calendar {
public:
    // The system's default time zone.
    Calendar();
    // An Olson time-zone identifier such as "Europe/Madrid" or "UTC"; unknown identifiers read as UTC.
    explicit Calendar(const std::string& timeZoneId);
    static Calendar utc();

    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar& other);
    ~Calendar();

    const std::string& timeZoneId() const { return m_timeZoneId; }

    Date startOfDay(Date date) const;
    // The same wall-clock time `days` days later (or earlier), across daylight-saving changes.
    Date addingDays(Date date, int days) const;
    bool isSameDay(Date a, Date b) const;
    // 0…23 and 0…59 in this zone.
    int hour(Date date) const;
    int minute(Date date) const;

    struct Day {
        int year;
        int month; // 1…12
        int day;   // 1…31
    };
    Day day(Date date) const;
    // Midnight of that day in this zone.
    Date date(const Day& day) const;

private:
    struct Impl;
    std::string m_timeZoneId;
    std::unique_ptr<Impl> m_impl;
};

} // namespace quillbrook
