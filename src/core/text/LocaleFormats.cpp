/*
 * Writes dates, relative times and numbers through ICU formatters, with each locale identifier
 * first passed through `icuLocale`. Dates are converted to ICU's milliseconds and written in UTC,
 * and results come back as UTF-8. When ICU reports a failure, a plainer form is returned in place
 * of an error: a fixed date form, an absolute date for a relative one, or undecorated digits for a
 * number. The free functions build a formatter on each call, while the day title class keeps one
 * for reuse.
 */
#include "core/text/LocaleFormats.h"

#include "core/text/IcuLocale.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace quillbrook {

namespace locale_formats_detail {

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// ICU counts time in milliseconds since the Unix epoch, as a double.
UDate udate(Date date) {
    return static_cast<UDate>(unixSeconds(date) * 1000.0);
}

// Takes over the formatter, which may be null when ICU could not make one; the date is then
// written in ISO 8601.
std::string formatWith(std::unique_ptr<icu::DateFormat> formatter, Date date, bool utc) {
    if (!formatter)
        return formatIso8601(date);
    // A new formatter uses the process's default time zone, so UTC has to be set before
    // formatting. The formatter takes ownership of the zone.
    if (utc)
        formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    icu::UnicodeString text;
    formatter->format(udate(date), text);
    return utf8(text);
}

// Both formatting and reading the result can fail, and an empty result counts as failure too, so
// `fallback` must already be a text fit to show.
std::string numberText(const icu::number::LocalizedNumberFormatter& formatter, double value,
                       const std::string& fallback) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber number = formatter.formatDouble(value, status);
    if (U_FAILURE(status))
        return fallback;
    const icu::UnicodeString text = number.toString(status);
    return U_FAILURE(status) || text.isEmpty() ? fallback : utf8(text);
}

} // namespace locale_formats_detail

std::string formatUtcDateTime(Date date, const std::string& locale) {
    using namespace locale_formats_detail;
    return formatWith(std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateTimeInstance(
                          icu::DateFormat::kShort, icu::DateFormat::kShort, icuLocale(locale))),
                      date, true);
}

struct UtcDayTitleFormatter::Impl {
    std::unique_ptr<icu::DateFormat> formatter;
};

UtcDayTitleFormatter::UtcDayTitleFormatter(const std::string& locale) : m_impl(std::make_unique<Impl>()) {
    using namespace locale_formats_detail;
    UErrorCode status = U_ZERO_ERROR;
    // The skeleton names only the fields wanted, day and abbreviated month; ICU picks their order
    // and punctuation for the locale.
    m_impl->formatter.reset(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString(u"dMMM"), icuLocale(locale), status));
    // A null formatter is the mark of failure that `operator()` looks for, so nothing half-made
    // may stay here.
    if (U_FAILURE(status))
        m_impl->formatter.reset();
    if (m_impl->formatter)
        m_impl->formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
}

// Defined here because destroying `m_impl` needs the complete `Impl`, which the header only
// declares.
UtcDayTitleFormatter::~UtcDayTitleFormatter() = default;

std::string UtcDayTitleFormatter::operator()(Date date) const {
    using namespace locale_formats_detail;
    if (!m_impl->formatter)
        return formatUtcDay(date);
    icu::UnicodeString text;
    m_impl->formatter->format(udate(date), text);
    return utf8(text);
}

std::string formatUtcDayTitle(Date date, const std::string& locale) {
    return UtcDayTitleFormatter(locale)(date);
}

// Picks one unit and a signed whole amount, then lets ICU word it. For a date 90 minutes before
// `now`, `seconds` is -5400: the hour is the first step that fits, 5400 / 3600 truncates to 1, and
// the offset is -1 hour.
std::string formatRelativeDateShort(Date date, Date now, const std::string& locale) {
    using namespace locale_formats_detail;
    const double seconds = unixSeconds(date) - unixSeconds(now);
    // A difference that is infinite or not a number is treated as no distance at all, so it is
    // written in seconds with an amount of 0.
    const double magnitude = std::abs(std::isfinite(seconds) ? seconds : 0.0);
    struct Step {
        double seconds;
        URelativeDateTimeUnit unit;
    };
    // The largest unit of which at least one whole fits, as a calendar-free approximation.
    static constexpr Step kSteps[] = {
        {365.0 * 86400, UDAT_REL_UNIT_YEAR}, {30.0 * 86400, UDAT_REL_UNIT_MONTH},
        {7.0 * 86400, UDAT_REL_UNIT_WEEK},   {86400, UDAT_REL_UNIT_DAY},
        {3600, UDAT_REL_UNIT_HOUR},          {60, UDAT_REL_UNIT_MINUTE}};
    // Used as it stands when less than a minute separates the dates, since no step then fits.
    double amount = std::trunc(magnitude);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    // The steps must stay ordered from largest to smallest, as the first that fits ends the
    // search. Amounts are truncated, not rounded: 47 hours ago is one day, whatever the calendar
    // says.
    for (const Step& step : kSteps) {
        if (magnitude >= step.seconds) {
            amount = std::trunc(magnitude / step.seconds);
            unit = step.unit;
            break;
        }
    }
    const double offset = seconds < 0 ? -amount : amount;

    UErrorCode status = U_ZERO_ERROR;
    // With no number format given, ICU uses the locale's own.
    icu::RelativeDateTimeFormatter formatter(icuLocale(locale), nullptr, UDAT_STYLE_SHORT,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status))
        return formatUtcDateTime(date, locale);
    icu::UnicodeString text;
    // `format`, unlike `formatNumeric`, may use a named day, so an offset of -1 day can read
    // "yesterday".
    formatter.format(offset, unit, text, status);
    if (U_FAILURE(status) || text.isEmpty())
        return formatUtcDateTime(date, locale);
    return utf8(text);
}

std::string formatCompactNumber(std::int64_t value, const std::string& locale) {
    using namespace locale_formats_detail;
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                               .notation(icu::number::Notation::compactShort());
    // The conversion to double is exact up to 2^53, far more digits than compact notation shows.
    // The fallback keeps the exact count.
    return numberText(formatter, static_cast<double>(value), std::to_string(value));
}

std::string formatPercent(double fraction, const std::string& locale, int fractionDigits) {
    using namespace locale_formats_detail;
    const double value = std::isfinite(fraction) ? fraction : 0.0;
    // The percent unit only adds the sign; the scale does the multiplying, by 10 to the power 2,
    // so 0.05 is drawn as 5. The fallback has to multiply by 100 itself.
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                               .unit(icu::NoUnit::percent())
                               .scale(icu::number::Scale::powerOfTen(2))
                               .precision(icu::number::Precision::fixedFraction(fractionDigits));
    return numberText(formatter, value, std::to_string(value * 100) + "%");
}

std::string formatPercentValue(double percent, const std::string& locale, int minFractionDigits,
                               int maxFractionDigits) {
    using namespace locale_formats_detail;
    const double value = std::isfinite(percent) ? percent : 0.0;
    // The percent unit without a scale: the number is drawn as it is, beside the sign.
    const auto formatter =
        icu::number::NumberFormatter::withLocale(icuLocale(locale))
            .unit(icu::NoUnit::percent())
            .precision(icu::number::Precision::minMaxFraction(minFractionDigits, maxFractionDigits));
    // The fallback does not multiply either, as the value already counts in per cent.
    return numberText(formatter, value, std::to_string(value) + "%");
}

std::string formatDecimal(double value, const std::string& locale, int maxFractionDigits) {
    using namespace locale_formats_detail;
    const double shown = std::isfinite(value) ? value : 0.0;
    // ICU rounds halves to the even neighbour by default, so with no fraction digits 1234.5 reads
    // "1,234" in "en" and 1235.5 reads "1,236".
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                               .precision(icu::number::Precision::maxFraction(maxFractionDigits));
    return numberText(formatter, shown, std::to_string(shown));
}

} // namespace quillbrook
