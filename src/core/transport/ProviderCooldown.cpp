#include "core/transport/ProviderCooldown.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace quillbrook {

namespace {

constexpr const char* kCooldownPrefix = "The provider requested a pause until ";
constexpr const char* kCooldownSuffix = ". Previously fetched data is unchanged.";

// The time of day in the locale's standard (medium) time style, without a date.
std::string cooldownTimeOfDay(Date date, const icu::Locale& locale, icu::TimeZone* zone) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    if (!format) {
        delete zone;
        return formatIso8601(date);
    }
    format->adoptTimeZone(zone);
    icu::UnicodeString text;
    format->format(static_cast<UDate>(unixSeconds(date) * 1000.0), text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

std::string cooldownSentence(const std::string& time) { return kCooldownPrefix + time + kCooldownSuffix; }

} // namespace

ProviderCooldown::ProviderCooldown(Date retryAt)
    : m_retryAt(retryAt),
      m_description(cooldownSentence(cooldownTimeOfDay(retryAt, icu::Locale::getDefault(), icu::TimeZone::createDefault()))) {}

ProviderCooldown::ProviderCooldown(Date retryAt, const std::string& locale, const std::string& timeZoneId)
    : m_retryAt(retryAt),
      m_description(cooldownSentence(cooldownTimeOfDay(retryAt, icu::Locale(locale.c_str()),
                                                       icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneId))))) {}

} // namespace quillbrook
