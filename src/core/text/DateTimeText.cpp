/*
 * Writes dates with an ICU formatter built once per DateTimeText and reused by its format calls,
 * and whole numbers with the locale's digit grouping. The constructor fixes style, locale and
 * zone; if ICU makes no formatter, the pointer stays null and format gives ISO 8601 instead.
 */
#include "core/text/DateTimeText.h"

#include "core/text/IcuLocale.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace quillbrook {
namespace date_time_text_detail {

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace date_time_text_detail

struct DateTimeText::Impl {
    std::unique_ptr<icu::DateFormat> formatter;
};

DateTimeText::DateTimeText(Style style, const std::string& locale, const std::string& timeZoneId)
    : m_impl(std::make_unique<Impl>()) {
    const icu::Locale usable = icuLocale(locale);
    switch (style) {
    case Style::shortTime:
        m_impl->formatter.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, usable));
        break;
    case Style::abbreviatedDateShortTime:
        m_impl->formatter.reset(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium,
                                                                        icu::DateFormat::kShort, usable));
        break;
    }
    // The zone can only be set on a formatter that exists, which then owns it.
    if (m_impl->formatter)
        m_impl->formatter->adoptTimeZone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneId)));
}

// These are defined after Impl because destroying it needs the complete type. A moved-from object
// has no Impl and may only be assigned to or destroyed.
DateTimeText::DateTimeText(DateTimeText&&) noexcept = default;
DateTimeText& DateTimeText::operator=(DateTimeText&&) noexcept = default;
DateTimeText::~DateTimeText() = default;

std::string DateTimeText::format(Date date) const {
    if (!m_impl->formatter)
        return formatIso8601(date);
    icu::UnicodeString text;
    m_impl->formatter->format(static_cast<UDate>(unixSeconds(date) * 1000.0), text);
    return date_time_text_detail::utf8(text);
}

std::string formatGroupedInteger(std::int64_t value, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    // Automatic grouping follows the locale's own rule: 12345 is "12,345" in English and "12.345"
    // in Spanish, while Spanish leaves 1234 ungrouped.
    const auto formatted = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                               .grouping(UNUM_GROUPING_AUTO)
                               .formatInt(value, status);
    if (U_FAILURE(status))
        return std::to_string(value);
    const icu::UnicodeString text = formatted.toString(status);
    return U_FAILURE(status) ? std::to_string(value) : date_time_text_detail::utf8(text);
}

} // namespace quillbrook
