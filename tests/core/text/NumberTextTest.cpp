/*
 * Pins the exact text of fixed-decimal numbers and currency amounts in English, Spanish and
 * unusable locales. Each test walks a table of cases and names the failing one through its trace.
 */
#include "core/text/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace quillbrook {
namespace {

TEST(NumberTextTest, FixedDecimalsKeepEveryFractionDigit) {
    struct Case {
        double value;
        const char* locale;
        int digits;
        const char* text;
    };
    // Spanish groups only from five whole digits: 1234.5 gives "1234,50", but 12345.678 gives
    // "12.345,68", rounded at the second decimal.
    for (const Case& c : {Case{1234.5, "en", 2, "1,234.50"}, Case{1234.5, "es", 2, "1234,50"},
                          Case{12345.678, "es_ES", 2, "12.345,68"}, Case{0, "en", 2, "0.00"},
                          Case{-3.1, "en", 2, "-3.10"}, Case{1234.5, "aaaaaaaaaaaa", 2, "1,234.50"},
                          Case{1234.5, "", 2, "1,234.50"}, Case{7, "en", 0, "7"}}) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(formatFixedDecimal(c.value, c.locale, c.digits), c.text);
    }
}

TEST(NumberTextTest, CurrencyAmountsInTheLocalesForm) {
    struct Case {
        double amount;
        const char* currency;
        const char* locale;
        const char* text;
    };
    // Decimals follow the currency: yen have none, and 0.006 dollars round up to "$0.01". With a
    // malformed code the number is written ungrouped and the code follows it.
    for (const Case& c :
         {Case{1234.5, "USD", "en", "$1,234.50"}, Case{1234.5, "USD", "es", "1234,50\u00A0US$"},
          Case{0, "USD", "en", "$0.00"}, Case{0.006, "USD", "en", "$0.01"}, Case{12, "JPY", "en", "¥12"},
          Case{1234.5, "usd?", "en", "1234.50 usd?"}, Case{1, "USD", "aaaaaaaaaaaa", "$1.00"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatCurrencyAmount(c.amount, c.currency, c.locale), c.text);
    }
    EXPECT_FALSE(formatCurrencyAmount(std::numeric_limits<double>::quiet_NaN(), "USD", "en").empty());
}

} // namespace
} // namespace quillbrook
