#include "core/transport/ProviderCooldown.h"

#include "core/text/TimeOfDay.h"

namespace quillbrook {

namespace {

constexpr const char* kCooldownPrefix = "The provider requested a pause until ";
constexpr const char* kCooldownSuffix = ". Previously fetched data is unchanged.";

std::string cooldownSentence(const std::string& time) {
    return kCooldownPrefix + time + kCooldownSuffix;
}

} // namespace

ProviderCooldown::ProviderCooldown(Date retryAt)
    : m_retryAt(retryAt), m_description(cooldownSentence(formatTimeOfDay(retryAt))) {}

ProviderCooldown::ProviderCooldown(Date retryAt, const std::string& locale, const std::string& timeZoneId)
    : m_retryAt(retryAt), m_description(cooldownSentence(formatTimeOfDay(retryAt, locale, timeZoneId))) {}

} // namespace quillbrook
