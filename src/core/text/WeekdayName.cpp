#include "core/text/WeekdayName.h"

#include "core/text/IcuLocale.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace quillbrook {

std::string narrowWeekdayName(Date date, const Calendar& calendar, const std::string& localeId) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icuLocale(localeId);
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"EEEEE"), status);
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status))
        return {};
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.timeZoneId())));
    icu::UnicodeString text;
    format.format(unixSeconds(date) * 1000.0, text);
    text.toUpper(locale);
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace quillbrook
