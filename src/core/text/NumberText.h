#pragma once

#include <string>

namespace quillbrook {

// Numbers the integration sections write besides the shared locale formats, through ICU in an
// explicit locale (an ICU or BCP 47 identifier: "en", "es", "es_ES"). A locale ICU cannot use is
// written as United States English. Safe on any thread.

// A number with exactly `fractionDigits` digits after the separator and the locale's grouping:
// 1,234.50 in "en", 1234,50 in "es" (Spanish groups from five digits on).
std::string formatFixedDecimal(double value, const std::string& locale, int fractionDigits);

// An amount of money in whole units of the currency ("USD"), as the locale writes it, with the
// currency's usual fraction digits: $1,234.50 in "en", 1234,50 US$ in "es". A code that is not
// three ASCII letters gives the plain number with two digits followed by the code.
std::string formatCurrencyAmount(double amount, const std::string& currency, const std::string& locale);

} // namespace quillbrook
