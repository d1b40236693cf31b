#include "core/text/TimeOfDay.h"

#include "core/log/Log.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace quillbrook {

namespace time_of_day_detail {

// ICU reads some identifiers (twelve or more letters, a damaged stored language or LC_ALL) as a
// bogus locale, and its formatters must never be given one: such a locale falls back to
// United States English.
const icu::Locale& usableLocale(const icu::Locale& locale) {
    if (!locale.isBogus())
        return locale;
    logWarning(LogArea::text, "the locale is not one ICU can use; times are written in en_US");
    return icu::Locale::getUS();
}

icu::Locale parseLocale(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale parsed = icu::Locale::forLanguageTag(locale, status);
    if (U_FAILURE(status) || parsed.isBogus() || locale.find('_') != std::string::npos)
        parsed = icu::Locale(locale.c_str());
    return parsed;
}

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
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, usableLocale(locale)));
    return write(formatter.get(), date, std::move(zone));
}

} // namespace time_of_day_detail

std::string formatTimeOfDay(Date date, const std::string& locale, const std::string& timeZoneId) {
    return time_of_day_detail::format(date, time_of_day_detail::parseLocale(locale),
                                      std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
                                          icu::UnicodeString::fromUTF8(timeZoneId))));
}

std::string formatShortTimeOfDay(Date date, const std::string& locale, const std::string& timeZoneId) {
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createTimeInstance(
        icu::DateFormat::kShort, time_of_day_detail::usableLocale(time_of_day_detail::parseLocale(locale))));
    return time_of_day_detail::write(formatter.get(), date,
                                     std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
                                         icu::UnicodeString::fromUTF8(timeZoneId))));
}

std::string formatTimeOfDay(Date date) {
    return time_of_day_detail::format(date, icu::Locale::getDefault(),
                                      std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault()));
}

std::string formatAbbreviatedDateTime(Date date, const std::string& locale) {
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kShort,
        time_of_day_detail::usableLocale(time_of_day_detail::parseLocale(locale))));
    return time_of_day_detail::write(formatter.get(), date,
                                     std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault()));
}

} // namespace quillbrook
