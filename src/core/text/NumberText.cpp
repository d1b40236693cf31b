/*
 * Writes a double as text for a locale through ICU's number formatter, with a plainer text ready
 * for when ICU cannot deliver. Both public functions build a formatter for the requested locale
 * and hand it to `render`, whose empty result makes them take the `plainFixed` text instead.
 * Nothing is kept between calls, so each one builds its own formatter.
 */
#include "core/text/NumberText.h"

#include "core/integrations/CurrencyCode.h"
#include "core/text/IcuLocale.h"

#include <unicode/currunit.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace quillbrook {

namespace number_text_detail {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;

std::optional<std::string> render(const LocalizedNumberFormatter& formatter, double value) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber number = formatter.formatDouble(value, status);
    if (U_FAILURE(status))
        return std::nullopt;
    const icu::UnicodeString text = number.toString(status);
    // An empty result counts as a failure too, so a caller never shows a blank where a number
    // belongs.
    if (U_FAILURE(status) || text.isEmpty())
        return std::nullopt;
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string plainFixed(double value, int fractionDigits) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    char buffer[64];
    // The clamp bounds the length: a sign, 16 digits, a point and at most 15 fraction digits make
    // 33 characters, well inside the buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f", fractionDigits, std::clamp(value, -1e15, 1e15));
    return buffer;
}

} // namespace number_text_detail

std::string formatFixedDecimal(double value, const std::string& locale, int fractionDigits) {
    using number_text_detail::NumberFormatter, number_text_detail::plainFixed, number_text_detail::render;
    const int digits = std::clamp(fractionDigits, 0, 15);
    const auto formatter = NumberFormatter::withLocale(icuLocale(locale))
                               .precision(icu::number::Precision::fixedFraction(digits));
    return render(formatter, value).value_or(plainFixed(value, digits));
}

std::string formatCurrencyAmount(double amount, const std::string& currency, const std::string& locale) {
    using number_text_detail::NumberFormatter, number_text_detail::plainFixed, number_text_detail::render;
    const std::string fallback = plainFixed(amount, 2) + " " + currency;
    if (!isThreeLetterCurrencyCode(currency))
        return fallback;
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unit(icu::StringPiece(currency.data(), static_cast<int32_t>(currency.size())),
                                 status);
    if (U_FAILURE(status))
        return fallback;
    // No precision is set, so ICU takes the digits from the currency: two for USD, none for JPY.
    return render(NumberFormatter::withLocale(icuLocale(locale)).unit(unit), amount).value_or(fallback);
}

} // namespace quillbrook
