/*
 * Formats dates through ICU and works out weekdays. Skeleton and short-time text share one path,
 * formatPattern, which asks ICU for the locale's pattern and applies it in the given zone;
 * relative dates choose their unit here and leave the wording to ICU. Nothing is kept between
 * calls. When ICU reports a failure, dates come back as ISO 8601 and the week data as Sunday first
 * with English initials.
 */
#include "core/text/CalendarText.h"

#include "core/text/IcuLocale.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace quillbrook {

namespace calendar_text_detail {

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

// ICU counts in milliseconds, so 1.5 seconds becomes 1500.0.
UDate udate(Date date) {
    return static_cast<UDate>(unixSeconds(date) * 1000.0);
}

std::string formatPattern(Date date, const icu::UnicodeString& skeleton, const icu::Locale& locale,
                          const std::string& timeZoneId) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator)
        return formatIso8601(date);
    // The skeleton only names the wanted fields; this call settles their order and punctuation for
    // the locale, and SimpleDateFormat needs that finished pattern.
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    if (U_FAILURE(status))
        return formatIso8601(date);
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return formatIso8601(date);
    // The formatter takes ownership of the zone. An identifier ICU does not know gives a zone that
    // behaves as GMT, not an error.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneId)));
    icu::UnicodeString text;
    formatter.format(udate(date), text);
    return utf8(text);
}

} // namespace calendar_text_detail

int firstWeekday(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status) || !calendar)
        return 1;
    const int first = static_cast<int>(calendar->getFirstDayOfWeek(status));
    // The condition spans all three tests: a failure or a day outside 1 to 7 gives Sunday.
    return U_FAILURE(status) || first < 1 || first > 7 ? 1 : first;
}

std::array<std::string, 7> veryShortWeekdayNames(const std::string& locale) {
    std::array<std::string, 7> names{"S", "M", "T", "W", "T", "F", "S"};
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icuLocale(locale), status);
    if (U_FAILURE(status))
        return names;
    int32_t count = 0;
    const icu::UnicodeString* weekdays =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::NARROW);
    // ICU's list starts with an empty entry, then Sunday (UCAL_SUNDAY = 1).
    if (!weekdays || count < 8)
        return names;
    for (int day = 0; day < 7; ++day)
        names[static_cast<std::size_t>(day)] = calendar_text_detail::utf8(weekdays[day + 1]);
    return names;
}

int weekdayOf(int year, int month, int day) {
    // Days since 1970-01-01 (a Thursday) of the civil date.
    const int y = month <= 2 ? year - 1 : year;
    // Years run from March here, so a leap day falls last. An era is 400 years; the 399 makes the
    // division round down for negative years and keeps yearOfEra within 0 to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 2024-03-01, era is 5 and dayOfEra 8766, so days is 19783. That is one day past a
    // Thursday and gives 6, Friday.
    const long long days = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
    // A negative number has a negative remainder in C++; adding 7 keeps days before 1970 within 0
    // to 6.
    const long long fromThursday = ((days % 7) + 7) % 7;
    // Thursday is weekday 5.
    return static_cast<int>((fromThursday + 4) % 7) + 1;
}

std::string formatDateSkeleton(Date date, const std::string& skeleton, const std::string& locale,
                               const std::string& timeZoneId) {
    return calendar_text_detail::formatPattern(date, icu::UnicodeString::fromUTF8(skeleton),
                                               icuLocale(locale), timeZoneId);
}

std::string formatShortTime(Date date, const std::string& locale, const std::string& timeZoneId) {
    // "j" is the locale's own hour (12 or 24 hours).
    return calendar_text_detail::formatPattern(date, icu::UnicodeString("jmm"), icuLocale(locale),
                                               timeZoneId);
}

std::string formatRelativeDate(Date date, Date now, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale(locale), nullptr, UDAT_STYLE_SHORT,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status))
        return formatIso8601(date);
    const double seconds = unixSeconds(date) - unixSeconds(now);
    struct Unit {
        double seconds;
        URelativeDateTimeUnit unit;
    };
    constexpr Unit kUnits[] = {{365.0 * 86400, UDAT_REL_UNIT_YEAR}, {30.0 * 86400, UDAT_REL_UNIT_MONTH},
                               {7.0 * 86400, UDAT_REL_UNIT_WEEK},   {86400, UDAT_REL_UNIT_DAY},
                               {3600, UDAT_REL_UNIT_HOUR},          {60, UDAT_REL_UNIT_MINUTE}};
    double value = std::trunc(seconds);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    // Longest unit first, so the first that fits wins, and truncation never rounds up. Ten days
    // ahead passes the week's 604800 seconds, and 864000 / 604800 = 1.43 becomes 1 week; 90
    // seconds ago becomes -1 minute. Under a minute, the whole seconds set above remain.
    for (const Unit& candidate : kUnits)
        if (std::fabs(seconds) >= candidate.seconds) {
            value = std::trunc(seconds / candidate.seconds);
            unit = candidate.unit;
            break;
        }
    icu::UnicodeString text;
    formatter.format(value, unit, text, status);
    return U_FAILURE(status) ? formatIso8601(date) : calendar_text_detail::utf8(text);
}

} // namespace quillbrook
