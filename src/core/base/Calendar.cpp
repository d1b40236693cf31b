/*
 * Answers calendar questions by loading a moment into an ICU Gregorian calendar and reading fields
 * back, or by loading fields and reading the moment. Even the const methods move that one ICU
 * calendar, so each sets it before reading, and one Calendar must not be used by two threads at
 * once. Copies build their own ICU calendar from the zone identifier.
 */
#include "core/base/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>
#include <stdexcept>

namespace quillbrook {

struct Calendar::Impl {
    std::unique_ptr<icu::GregorianCalendar> calendar;

    // The ICU calendar adopts the zone and deletes it, so callers hand over ownership and must not
    // use the pointer afterwards.
    explicit Impl(icu::TimeZone* zone) {
        UErrorCode status = U_ZERO_ERROR;
        calendar = std::make_unique<icu::GregorianCalendar>(zone, status);
        if (U_FAILURE(status))
            throw std::runtime_error("cannot create a Gregorian calendar");
    }

    // ICU counts in milliseconds since the Unix epoch, hence the factor 1000 here and the division
    // in now.
    void set(Date date) const {
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(unixSeconds(date) * 1000.0, status);
    }

    Date now() const {
        UErrorCode status = U_ZERO_ERROR;
        const UDate millis = calendar->getTime(status);
        return dateFromUnixSeconds(millis / 1000.0);
    }

    int get(UCalendarDateFields field) const {
        UErrorCode status = U_ZERO_ERROR;
        return calendar->get(field, status);
    }
};

namespace calendar_detail {

std::string zoneId(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

// ICU answers an unrecognised identifier with its "unknown" zone, not with null. The GMT zone is a
// shared constant, so it is cloned to give the caller one it may own.
icu::TimeZone* makeZone(const std::string& id) {
    icu::TimeZone* zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id));
    if (*zone == icu::TimeZone::getUnknown()) {
        delete zone;
        zone = icu::TimeZone::getGMT()->clone();
    }
    return zone;
}

} // namespace calendar_detail

Calendar::Calendar() {
    icu::TimeZone* zone = icu::TimeZone::createDefault();
    // The identifier is read before Impl takes the zone over.
    m_timeZoneId = calendar_detail::zoneId(*zone);
    m_impl = std::make_unique<Impl>(zone);
}

Calendar::Calendar(const std::string& timeZoneId) {
    icu::TimeZone* zone = calendar_detail::makeZone(timeZoneId);
    m_timeZoneId = calendar_detail::zoneId(*zone);
    m_impl = std::make_unique<Impl>(zone);
}

Calendar Calendar::utc() {
    return Calendar("UTC");
}

Calendar::Calendar(const Calendar& other) : m_timeZoneId(other.m_timeZoneId) {
    m_impl = std::make_unique<Impl>(calendar_detail::makeZone(m_timeZoneId));
}

Calendar& Calendar::operator=(const Calendar& other) {
    if (this != &other) {
        m_timeZoneId = other.m_timeZoneId;
        m_impl = std::make_unique<Impl>(calendar_detail::makeZone(m_timeZoneId));
    }
    return *this;
}

// Defined here because the unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
Calendar::~Calendar() = default;

Date Calendar::startOfDay(Date date) const {
    m_impl->set(date);
    const Day d = day(date);
    return this->date(d);
}

Date Calendar::addingDays(Date date, int days) const {
    m_impl->set(date);
    UErrorCode status = U_ZERO_ERROR;
    // Adds calendar days, not 86400 seconds each: from noon to noon across a spring clock change
    // only 23 hours pass.
    m_impl->calendar->add(UCAL_DATE, days, status);
    return m_impl->now();
}

bool Calendar::isSameDay(Date a, Date b) const {
    // Days are compared in this zone: in winter, 23:30 and 00:30 UTC around midnight are 00:30 and
    // 01:30 of one day in Madrid.
    const Day da = day(a);
    const Day db = day(b);
    return da.year == db.year && da.month == db.month && da.day == db.day;
}

int Calendar::hour(Date date) const {
    m_impl->set(date);
    return m_impl->get(UCAL_HOUR_OF_DAY);
}

int Calendar::minute(Date date) const {
    m_impl->set(date);
    return m_impl->get(UCAL_MINUTE);
}

Calendar::Day Calendar::day(Date date) const {
    m_impl->set(date);
    // ICU numbers months from 0, so 1 is added here and taken off again in date.
    return {m_impl->get(UCAL_EXTENDED_YEAR), m_impl->get(UCAL_MONTH) + 1, m_impl->get(UCAL_DATE)};
}

Date Calendar::date(const Day& day) const {
    // Clearing first matters because set leaves the milliseconds alone, and those of an earlier
    // moment would otherwise remain in the result.
    m_impl->calendar->clear();
    m_impl->calendar->set(day.year, day.month - 1, day.day, 0, 0, 0);
    return m_impl->now();
}

} // namespace quillbrook
