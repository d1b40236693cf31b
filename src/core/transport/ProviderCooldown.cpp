/*
 * Builds the sentence of the cooldown exception once, during construction, so that what() can hand
 * out a pointer into the stored string without formatting or allocating. The constructors differ
 * only in how the time of day is formatted before cooldownSentence wraps it.
 */
#include "core/transport/ProviderCooldown.h"

#include "core/text/TimeOfDay.h"

namespace quillbrook {

namespace provider_cooldown_detail {

constexpr const char* kCooldownPrefix = "The provider requested a pause until ";
constexpr const char* kCooldownSuffix = ". Previously fetched data is unchanged.";

std::string cooldownSentence(const std::string& time) {
    return kCooldownPrefix + time + kCooldownSuffix;
}

} // namespace provider_cooldown_detail

ProviderCooldown::ProviderCooldown(Date retryAt)
    : m_retryAt(retryAt),
      m_description(provider_cooldown_detail::cooldownSentence(formatTimeOfDay(retryAt))) {}

ProviderCooldown::ProviderCooldown(Date retryAt, const std::string& locale, const std::string& timeZoneId)
    : m_retryAt(retryAt), m_description(provider_cooldown_detail::cooldownSentence(
                              formatTimeOfDay(retryAt, locale, timeZoneId))) {}

} // namespace quillbrook
