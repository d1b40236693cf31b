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

std::string format(Date date, const icu::Locale& locale, std::unique_ptr<icu::TimeZone> zone,
                   icu::DateFormat::EStyle style = icu::DateFormat::kMedium) {
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createTimeInstance(style, usableLocale(locale)));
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

icu::Locale parsedLocale(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale parsed = icu::Locale::forLanguageTag(locale, status);
    if (U_FAILURE(status) || parsed.isBogus() || locale.find('_') != std::string::npos)
        parsed = icu::Locale(locale.c_str());
    return parsed;
}

std::unique_ptr<icu::TimeZone> zoneOf(const std::string& timeZoneId) {
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneId)));
}

} // namespace time_of_day_detail

std::string formatTimeOfDay(Date date, const std::string& locale, const std::string& timeZoneId) {
    using namespace time_of_day_detail;
    return format(date, parsedLocale(locale), zoneOf(timeZoneId));
}

std::string formatShortTimeOfDay(Date date, const std::string& locale, const std::string& timeZoneId) {
    using namespace time_of_day_detail;
    return format(date, parsedLocale(locale), zoneOf(timeZoneId), icu::DateFormat::kShort);
}

std::string formatTimeOfDay(Date date) {
    return time_of_day_detail::format(date, icu::Locale::getDefault(),
                                      std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault()));
}

} // namespace quillbrook
