#pragma once

#include "core/integrations/StripeTransaction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The payment totals of one currency over a window, in minor units.
struct PaymentTotals {
    std::string currency; // upper case; the record's identity
    std::int64_t charges = 0;
    std::int64_t refunds = 0; // with the sign the provider sent
    std::int64_t fees = 0;
    std::int64_t net = 0;
    std::int64_t count = 0;

    const std::string& id() const { return currency; }

    // Minor-unit digits of a currency (any case): 0 for JPY and the other zero-decimal
    // currencies, 3 for BHD, JOD, KWD, OMR and TND, 2 for every other code.
    static int exponent(std::string_view currency);

    // An amount in minor units as the locale writes money in that currency ("en_US", "es_ES"),
    // with exactly exponent(currency) fraction digits, converted without floating point.
    // When the locale's currency format cannot be used, "1234.56 CODE".
    static std::string formatted(std::int64_t amount, const std::string& currency, const std::string& locale);

    // `formatted` for many amounts of one currency in one locale: ICU's formatter is set up once.
    class Formatter {
    public:
        Formatter(const std::string& currency, const std::string& locale);
        ~Formatter();
        Formatter(const Formatter&) = delete;
        Formatter& operator=(const Formatter&) = delete;

        std::string operator()(std::int64_t amount) const;

    private:
        struct Impl;
        std::unique_ptr<Impl> m_impl;
    };

    // Totals per upper-cased currency over the counted rows, by currency ascending. Throws
    // IntegrationError `response` for a counted row whose currency is not three ASCII letters
    // and `overflow` when a sum leaves the 64-bit range; nothing partial is returned.
    static std::vector<PaymentTotals> summarize(const std::vector<StripeTransaction>& rows);

    friend bool operator==(const PaymentTotals&, const PaymentTotals&) = default;
};

} // namespace quillbrook
