#include "core/text/TimeOfDay.h"

#include "core/text/IcuLocale.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace quillbrook {

namespace time_of_day_detail {

std::string write(icu::DateFormat* formatter, Date date, std::unique_ptr<icu::TimeZone> zone) {
    if (!formatter)
        return formatIso8601(date);
    if (zone)
        formatter->adoptTimeZone(zone.release());
    icu::UnicodeString text;
    formatter->format(static_cast<UDate>(unixSeconds(date) * 1000.0), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

std::string format(Date date, const icu::Locale& locale, std::unique_ptr<icu::TimeZone> zone) {
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    return write(formatter.get(), date, std::move(zone));
}

} // namespace time_of_day_detail

std::string formatTimeOfDay(Date date, const std::string& locale, const std::string& timeZoneId) {
    return time_of_day_detail::format(date, icuLocale(locale),
                                      std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
                                          icu::UnicodeString::fromUTF8(timeZoneId))));
}

std::string formatShortTimeOfDay(Date date, const std::string& locale, const std::string& timeZoneId) {
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icuLocale(locale)));
    return time_of_day_detail::write(formatter.get(), date,
                                     std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
                                         icu::UnicodeString::fromUTF8(timeZoneId))));
}

std::string formatTimeOfDay(Date date) {
    return time_of_day_detail::format(date, defaultIcuLocale(),
                                      std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault()));
}

std::string formatAbbreviatedDateTime(Date date, const std::string& locale) {
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kShort, icuLocale(locale)));
    return time_of_day_detail::write(formatter.get(), date,
                                     std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault()));
}

} // namespace quillbrook
