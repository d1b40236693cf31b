#pragma once

#include "core/base/Date.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quillbrook {

// Dates and numbers of the integration pages, written with ICU in an explicit locale (an ICU or
// BCP 47 identifier such as "en", "es" or "es-MX"; the model's `locale()`), never the process's.
// A locale ICU cannot use is written as United States English. Safe on any thread.

// The short date and short time of the UTC day and clock: "6/3/24, 2:05 PM" in "en".
std::string formatUtcDateTime(Date date, const std::string& locale);

// The UTC day as day of month and abbreviated month, in the locale's order: "3 Jun" / "Jun 3".
std::string formatUtcDayTitle(Date date, const std::string& locale);

// The same form for many days: the locale's pattern is worked out once (costly in ICU), then
// each day is only formatted. Not thread-safe; make one per thread.
class UtcDayTitleFormatter {
public:
    explicit UtcDayTitleFormatter(const std::string& locale);
    ~UtcDayTitleFormatter();
    UtcDayTitleFormatter(const UtcDayTitleFormatter&) = delete;
    UtcDayTitleFormatter& operator=(const UtcDayTitleFormatter&) = delete;

    std::string operator()(Date date) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// How long ago (or ahead) `date` is from `now`, in the short style with named days where the
// locale has them: "5 min. ago", "yesterday", "in 2 hr.". The largest whole unit is used.
std::string formatRelativeDateShort(Date date, Date now, const std::string& locale);

// A count in short compact notation: "950", "1.2K", "3.4M" ("1,2 mil", "3,4 M" in Spanish).
std::string formatCompactNumber(std::int64_t value, const std::string& locale);

// A fraction as a percentage with a fixed number of fraction digits: 0.05 → "5.0%" in "en",
// "5,0 %" (with a no-break space) in "es". Not-a-number reads as 0.
std::string formatPercent(double fraction, const std::string& locale, int fractionDigits = 1);

// A number that already counts in per cent, with the locale's percent sign and between
// `minFractionDigits` and `maxFractionDigits` fraction digits: 1.15 → "1.15%", 3.4 → "3.4%",
// 0 → "0.0%" in "en" with 1 and 2; "1,15 %" in "es". Not-a-number reads as 0.
std::string formatPercentValue(double percent, const std::string& locale, int minFractionDigits,
                               int maxFractionDigits);

// A number with grouping and at most `maxFractionDigits` fraction digits: "1,234.5".
std::string formatDecimal(double value, const std::string& locale, int maxFractionDigits = 0);

} // namespace quillbrook
