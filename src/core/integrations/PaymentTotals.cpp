#include "core/integrations/PaymentTotals.h"

#include "core/integrations/CurrencyCode.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/MinorUnits.h"
#include "core/text/IcuLocale.h"

#include <unicode/currunit.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace quillbrook {
namespace payment_totals_detail {

// "-12.34" for (-1234, 2): exact, also for the most negative amount.
std::string plainDecimal(std::int64_t amount, int digits) {
    const bool negative = amount < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string text = std::to_string(magnitude);
    if (digits > 0) {
        if (text.size() <= static_cast<std::size_t>(digits))
            text.insert(0, static_cast<std::size_t>(digits) + 1 - text.size(), '0');
        text.insert(text.size() - static_cast<std::size_t>(digits), 1, '.');
    }
    return negative ? "-" + text : text;
}

} // namespace payment_totals_detail

int PaymentTotals::exponent(std::string_view currency) {
    // Stripe's zero-decimal currencies. ISK, HUF and TWD keep two digits in Stripe's amounts.
    static constexpr std::array<std::string_view, 16> kZeroDecimal = {
        "BIF", "CLP", "DJF", "GNF", "JPY", "KMF", "KRW", "MGA",
        "PYG", "RWF", "UGX", "VND", "VUV", "XAF", "XOF", "XPF"};
    static constexpr std::array<std::string_view, 5> kThreeDecimal = {"BHD", "JOD", "KWD", "OMR", "TND"};
    const std::string code = currencyKey(currency);
    if (std::find(kZeroDecimal.begin(), kZeroDecimal.end(), code) != kZeroDecimal.end())
        return 0;
    if (std::find(kThreeDecimal.begin(), kThreeDecimal.end(), code) != kThreeDecimal.end())
        return 3;
    return 2;
}

struct PaymentTotals::Formatter::Impl {
    std::string currency;
    int digits = 2;
    // None when the code is not one ICU can write: amounts then read "1234.56 CODE".
    std::optional<icu::number::LocalizedNumberFormatter> formatter;
};

PaymentTotals::Formatter::Formatter(const std::string& currency, const std::string& locale)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->currency = currency;
    m_impl->digits = exponent(currency);
    if (!isThreeLetterCurrencyCode(currency))
        return;
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unit(icu::StringPiece(currency.data(), static_cast<int32_t>(currency.size())),
                                 status);
    if (U_FAILURE(status))
        return;
    m_impl->formatter = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                            .unit(unit)
                            .precision(icu::number::Precision::fixedFraction(m_impl->digits));
}

PaymentTotals::Formatter::~Formatter() = default;

std::string PaymentTotals::Formatter::operator()(std::int64_t amount) const {
    const std::string value = payment_totals_detail::plainDecimal(amount, m_impl->digits);
    const std::string fallback = value + " " + m_impl->currency;
    if (!m_impl->formatter)
        return fallback;
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber number = m_impl->formatter->formatDecimal(
        icu::StringPiece(value.data(), static_cast<int32_t>(value.size())), status);
    if (U_FAILURE(status))
        return fallback;
    const icu::UnicodeString text = number.toString(status);
    if (U_FAILURE(status) || text.isEmpty())
        return fallback;
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string PaymentTotals::formatted(std::int64_t amount, const std::string& currency,
                                     const std::string& locale) {
    return Formatter(currency, locale)(amount);
}

std::vector<PaymentTotals> PaymentTotals::summarize(const std::vector<StripeTransaction>& rows) {
    std::map<std::string, PaymentTotals> byCurrency;
    for (const StripeTransaction& row : rows) {
        if (!row.isCounted())
            continue;
        if (!isThreeLetterCurrencyCode(row.currency))
            throw IntegrationError(IntegrationError::Kind::response);
        const std::string key = currencyKey(row.currency);
        PaymentTotals totals = byCurrency.count(key) != 0 ? byCurrency[key] : PaymentTotals{.currency = key};
        if (row.isCharge())
            totals.charges = addMinorUnits(totals.charges, row.amount);
        else
            totals.refunds = addMinorUnits(totals.refunds, row.amount);
        totals.fees = addMinorUnits(totals.fees, row.fee);
        totals.net = addMinorUnits(totals.net, row.net);
        totals.count = addMinorUnits(totals.count, 1);
        byCurrency[key] = std::move(totals);
    }
    std::vector<PaymentTotals> out;
    out.reserve(byCurrency.size());
    for (auto& [code, totals] : byCurrency)
        out.push_back(std::move(totals));
    return out;
}

} // namespace quillbrook
