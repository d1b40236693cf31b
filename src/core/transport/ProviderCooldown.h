#pragma once

#include "core/base/Date.h"

#include <exception>
#include <string>

namespace quillbrook {

// Thrown without sending anything while a provider's announced pause lasts.
class ProviderCooldown : public std::exception {
public:
    // The sentence shows the time of day of `retryAt` in the user's locale and time zone.
    explicit ProviderCooldown(Date retryAt);
    // The same, in a given ICU locale ("en_US") and time-zone identifier ("UTC").
    ProviderCooldown(Date retryAt, const std::string& locale, const std::string& timeZoneId);

    Date retryAt() const { return m_retryAt; }
    // "The provider requested a pause until 3:04:05 PM. Previously fetched data is unchanged."
    const char* what() const noexcept override { return m_description.c_str(); }
    const std::string& description() const { return m_description; }

private:
    Date m_retryAt;
    std::string m_description;
};

} // namespace quillbrook
