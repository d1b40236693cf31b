#pragma once

#include "core/base/Date.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quillbrook {

// Writes dates as a locale writes them, in one time zone. Make one per batch of dates (a list of
// rows, one redraw) and reuse it: building the underlying formatter is the costly part.
class DateTimeText {
public:
    enum class Style {
        // Hours and minutes, no date: "3:04 PM" in "en_US", "15:04" in "es".
        shortTime,
        // An abbreviated date and hours and minutes: "Dec 14, 2026, 3:04 PM".
        abbreviatedDateShortTime,
    };

    // `locale` is an ICU or BCP 47 identifier ("en", "es_ES", "es-MX"); `timeZoneId` an Olson
    // identifier (unknown ones read as UTC). A locale ICU cannot use writes as "en_US".
    DateTimeText(Style style, const std::string& locale, const std::string& timeZoneId);
    DateTimeText(DateTimeText&&) noexcept;
    DateTimeText& operator=(DateTimeText&&) noexcept;
    ~DateTimeText();

    std::string format(Date date) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A whole number with the locale's digit grouping: 12345 reads "12,345" in "en", "12.345" in "es".
std::string formatGroupedInteger(std::int64_t value, const std::string& locale);

} // namespace quillbrook
