/*
 * Checks the calculations behind the Stripe snapshot without any HTTP: totals per currency, net
 * per day, and monthly recurring revenue both now and for each day of a window. The inputs are
 * plain records built by the row, item and subscription helpers. Amounts stay in integer minor
 * units, and results are grouped by upper-case currency code in alphabetical order, with days
 * ascending inside a currency. A sum that leaves the 64-bit range fails with the overflow kind
 * instead of wrapping.
 */
#include "core/integrations/DailyNet.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/PaymentTotals.h"
#include "core/integrations/RecurringRevenue.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook::stripe_records_test {

using Kind = IntegrationError::Kind;
// The days are UTC days of equal length, so kJune20 + n * kDay is again a midnight.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kJune20 = 1718841600; // 2024-06-20T00:00:00Z
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kHalfRange = 4611686018427387904; // 2^62

// Net defaults to amount - fee. The overflow tests pass it separately, so that they can push one
// sum out of range and leave the others alone.
StripeTransaction row(std::string type, std::string currency, std::int64_t amount, std::int64_t created,
                      std::int64_t fee = 0, std::optional<std::int64_t> net = std::nullopt) {
    // The counter gives each row its own id, so no two rows look like repeats of one transaction.
    static int next = 0;
    return StripeTransaction{"txn_" + std::to_string(++next),
                             amount,
                             fee,
                             net.value_or(amount - fee),
                             std::move(currency),
                             std::move(type),
                             created};
}

// Returns nullopt when f throws nothing; an exception of another type passes through and fails the
// test.
template <typename F> std::optional<Kind> integrationFailure(F&& f) {
    try {
        f();
    } catch (const IntegrationError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// The digits Stripe's amounts carry for each currency: its zero-decimal list (UGX among them),
// its three-decimal list, and two for the rest, ISK too (whole krónur, still sent in hundredths).
TEST(PaymentTotalsTest, ExponentByCurrency) {
    // The lookup ignores case, and a code on neither list gets two digits, even an unknown or
    // empty one.
    const std::pair<const char*, int> cases[] = {{"jpy", 0}, {"JPY", 0}, {"KRW", 0}, {"xpf", 0}, {"ugx", 0},
                                                 {"UGX", 0}, {"KWD", 3}, {"bhd", 3}, {"usd", 2}, {"EUR", 2},
                                                 {"isk", 2}, {"HUF", 2}, {"XYZ", 2}, {"", 2}};
    for (const auto& [code, digits] : cases)
        EXPECT_EQ(PaymentTotals::exponent(code), digits) << code;
}

TEST(PaymentTotalsTest, FormatsMinorUnitsInTheLocalesCurrencyStyle) {
    struct Case {
        // Counted in minor units, so the same 1234 is 12.34 in USD, 1234 in JPY and 1.234 in KWD.
        std::int64_t amount;
        const char* currency;
        // The locale decides the separators and the side on which the currency stands. Spanish
        // leaves four-digit numbers ungrouped, hence 1234,56 where en_US would write 1,234.56.
        const char* locale;
        const char* expected;
    };
    // Spacing is the locale's no-break space.
    const Case cases[] = {
        {1234, "USD", "en_US", "$12.34"},
        {1234, "usd", "en_US", "$12.34"},
        {1234, "EUR", "en_US", "€12.34"},
        {1234, "JPY", "en_US", "¥1,234"},
        {1234, "KWD", "en_US", "KWD\u00A01.234"},
        {50000, "UGX", "en_US", "UGX\u00A050,000"},
        {-1234, "USD", "en_US", "-$12.34"},
        {123456789, "USD", "en_US", "$1,234,567.89"},
        {5, "USD", "en_US", "$0.05"},
        {1234, "USD", "es_ES", "12,34\u00A0US$"},
        {1234, "EUR", "es_ES", "12,34\u00A0€"},
        {123456, "EUR", "es_ES", "1234,56\u00A0€"},
        {1234, "JPY", "es_ES", "1234\u00A0JPY"},
        {1234, "KWD", "es_ES", "1,234\u00A0KWD"},
        // Exact for the extremes: no floating point on the way.
        {std::numeric_limits<std::int64_t>::min(), "USD", "en_US", "-$92,233,720,368,547,758.08"},
        {kMax, "JPY", "en_US", "¥9,223,372,036,854,775,807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + c.locale);
        EXPECT_EQ(PaymentTotals::formatted(c.amount, c.currency, c.locale), c.expected);
    }
}

TEST(PaymentTotalsTest, FallsBackToPlainDecimalForCodesTheFormatterCannotUse) {
    // The plain form keeps the code exactly as given and ignores the locale: the es_ES line below
    // still has a decimal point. JPY! is not JPY, so it gets the default two digits and 7 becomes
    // 0.07.
    EXPECT_EQ(PaymentTotals::formatted(1234, "US", "en_US"), "12.34 US");
    EXPECT_EQ(PaymentTotals::formatted(-5, "usd1", "en_US"), "-0.05 usd1");
    EXPECT_EQ(PaymentTotals::formatted(7, "JPY!", "es_ES"), "0.07 JPY!");
}

TEST(PaymentTotalsTest, SumsCountedRowsPerUpperCaseCurrency) {
    const std::vector<StripeTransaction> rows = {
        row("charge", "usd", 2000, kJune20, 88),     row("payment", "USD", 1000, kJune20, 30),
        row("refund", "usd", -500, kJune20, 0),      row("payment_refund", "usd", -100, kJune20, 5),
        row("payout", "not a code", -9999, kJune20), // other types are not even checked
        row("adjustment", "usd", 7, kJune20),        row("charge", "eur", 1500, kJune20, 47),
    };
    // Charges and payments make up the first sum, refunds and payment refunds the second. For USD
    // that is 2000 + 1000 = 3000, -500 - 100 = -600, fees of 88 + 30 + 0 + 5 = 123, and net 3000 -
    // 600 - 123 = 2277. The count of 4 includes both refunds; the payout and the adjustment appear
    // nowhere.
    const std::vector<PaymentTotals> expected = {
        {"EUR", 1500, 0, 47, 1453, 1},
        {"USD", 3000, -600, 123, 2277, 4},
    };
    EXPECT_EQ(PaymentTotals::summarize(rows), expected);
    EXPECT_TRUE(PaymentTotals::summarize({}).empty());
}

TEST(PaymentTotalsTest, FailsOnMalformedCurrencyOrOverflow) {
    // A code must be exactly three ASCII letters. The third one is Ü followed by SD in UTF-8:
    // three characters to a reader, but four bytes.
    for (const char* currency : {"us", "usd1", "\xC3\x9CSD", "u d", ""}) {
        SCOPED_TRACE(currency);
        EXPECT_EQ(
            integrationFailure([&] { PaymentTotals::summarize({row("charge", currency, 1, kJune20)}); }),
            Kind::response);
    }
    struct Case {
        const char* name;
        std::vector<StripeTransaction> rows;
    };
    // The other amounts are set to 0 so that only the named sum leaves the range. The refunds
    // reach -2^63 - 1, one below the smallest value, and the fees kMax + 1. The net case mixes a
    // charge and a refund, because both types add to one net sum.
    const Case overflows[] = {
        {"charges",
         {row("charge", "usd", kHalfRange, kJune20, 0, 0), row("charge", "usd", kHalfRange, kJune20, 0, 0)}},
        {"refunds",
         {row("refund", "usd", -kHalfRange - 1, kJune20, 0, 0),
          row("refund", "usd", -kHalfRange, kJune20, 0, 0)}},
        {"fees", {row("charge", "usd", 0, kJune20, kMax, 0), row("charge", "usd", 0, kJune20, 1, 0)}},
        {"net", {row("charge", "usd", 0, kJune20, 0, kMax), row("refund", "usd", 0, kJune20, 0, 1)}},
    };
    for (const Case& c : overflows) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(integrationFailure([&] { PaymentTotals::summarize(c.rows); }), Kind::overflow);
    }
}

TEST(DailyNetTest, OneEntryPerDayOfTheWindowForEachCurrency) {
    const Date end = dateFromUnixSeconds(kJune20 + 3 * kDay);
    const Date start = dateFromUnixSeconds(kJune20);
    const std::vector<StripeTransaction> rows = {
        row("charge", "usd", 1000, kJune20 + 10, 30),
        row("refund", "USD", -200, kJune20 + kDay - 1, 0),
        row("charge", "eur", 500, kJune20 + 2 * kDay + 5, 0),
        row("payout", "usd", -700, kJune20 + kDay, 0), // not counted
        row("charge", "gbp", 900, kJune20 - kDay, 0),  // before the window: zero days only
    };
    const auto day = [](int n) { return dateFromUnixSeconds(static_cast<double>(kJune20 + n * kDay)); };
    // A currency with a counted row gets an entry for each day, even if none of its rows lies in
    // the window, as with GBP. USD has 1000 - 30 - 200 = 770 on day 0, since the refund in the
    // last second of that day still belongs to it.
    const std::vector<DailyNet> expected = {
        {day(0), "EUR", 0},   {day(1), "EUR", 0}, {day(2), "EUR", 500},
        {day(0), "GBP", 0},   {day(1), "GBP", 0}, {day(2), "GBP", 0},
        {day(0), "USD", 770}, {day(1), "USD", 0}, {day(2), "USD", 0},
    };
    EXPECT_EQ(DailyNet::series(rows, start, end), expected);
    // The id joins the currency and the start of the day in Unix seconds, which tells the entries
    // of a series apart.
    EXPECT_EQ(expected[6].id(), "USD-1718841600");
    EXPECT_TRUE(DailyNet::series({}, start, end).empty());
}

TEST(DailyNetTest, WindowEndingInsideADayHasOneMoreDay) {
    const std::vector<StripeTransaction> rows = {row("charge", "usd", 1, kJune20)};
    const Date midnight = dateFromUnixSeconds(kJune20 + 30 * kDay);
    // A window of 30 days that ends at 15:00 also starts at 15:00, so it touches a part of its
    // first and of its last day: 31 calendar days, against 30 from midnight to midnight.
    const Date afternoon = dateFromUnixSeconds(kJune20 + 30 * kDay + 15 * 3600);
    EXPECT_EQ(DailyNet::series(rows, midnight - Seconds(2592000), midnight).size(), 30u);
    EXPECT_EQ(DailyNet::series(rows, afternoon - Seconds(2592000), afternoon).size(), 31u);
}

TEST(DailyNetTest, DaySumThatLeavesTheRangeFailsInsteadOfWrapping) {
    const Date start = dateFromUnixSeconds(kJune20);
    const Date end = dateFromUnixSeconds(kJune20 + kDay);
    // Each net fits alone, but both fall on the same day and add up to 2^63, one more than kMax.
    const std::vector<StripeTransaction> sameDay = {row("charge", "usd", 0, kJune20, 0, kHalfRange),
                                                    row("charge", "usd", 0, kJune20 + 60, 0, kHalfRange)};
    EXPECT_EQ(integrationFailure([&] { DailyNet::series(sameDay, start, end); }), Kind::overflow);

    // The same rows outside the window add nothing, so nothing can overflow.
    EXPECT_EQ(DailyNet::series(sameDay, start + Seconds(kDay), end + Seconds(kDay)),
              (std::vector<DailyNet>{{start + Seconds(kDay), "USD", 0}}));
}

// Count and quantity are absent by default, and the monthly amount then reads each of them as 1.
RecurringRevenue::Item item(std::optional<std::int64_t> unitAmount, const char* interval,
                            std::optional<std::int64_t> count = std::nullopt,
                            std::optional<std::int64_t> quantity = std::nullopt,
                            const char* currency = "usd") {
    RecurringRevenue::Item result;
    result.quantity = quantity;
    result.price.unitAmount = unitAmount;
    result.price.currency = currency;
    // A null interval leaves the recurring part empty, which makes the price a one-time one.
    if (interval != nullptr)
        result.price.recurring = RecurringRevenue::Item::Price::Recurring{interval, count};
    return result;
}

TEST(RecurringRevenueTest, MonthlyAmountOfOneItem) {
    struct Case {
        const char* name;
        RecurringRevenue::Item item;
        std::optional<std::int64_t> expected;
    };
    // A year counts as 12 months, 52 weeks or 365 days. So 1000 a week is 52000 / 12 = 4333.33,
    // rounded to 4333, and 100 a day is 36500 / 12 = 3041.67, rounded to 3042. Rounding comes
    // last: 5 every two months is 2.5 and becomes 3. An item without a usable price, or whose
    // result does not fit in 64 bits, gives nullopt and is skipped; only sums over several items
    // fail with overflow.
    const Case cases[] = {
        {"monthly", item(2000, "month"), 2000},
        {"yearly", item(1200, "year"), 100},
        {"weekly", item(1000, "week"), 4333},
        {"daily", item(100, "day"), 3042},
        {"every 3 months", item(3000, "month", 3), 1000},
        {"half rounds away from zero", item(5, "month", 2), 3},
        {"negative half", item(-5, "month", 2), -3},
        {"count 0 reads as 1", item(700, "month", 0), 700},
        {"negative count reads as 1", item(700, "year", -4), 58},
        {"quantity", item(900, "month", 1, 3), 2700},
        {"quantity 0", item(900, "month", 1, 0), 0},
        {"negative quantity", item(900, "month", 1, -2), -1800},
        {"unknown interval", item(900, "quarter"), std::nullopt},
        {"interval is case-sensitive", item(900, "Month"), std::nullopt},
        {"no unit amount", item(std::nullopt, "month"), std::nullopt},
        {"not recurring", item(900, nullptr), std::nullopt},
        {"beyond 64 bits is skipped", item(kMax, "month", 1, 2), std::nullopt},
        {"far below 64 bits is skipped", item(kMax, "day", 1, -1000), std::nullopt},
        {"largest that fits", item(kHalfRange, "month", 1, 1), kHalfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecurringRevenue::monthlyAmount(c.item), c.expected);
    }
}

// Without dates a subscription can count in the current revenue, but the history needs a start
// date to place it on a day.
RecurringRevenue::Subscription subscription(const char* status, std::vector<RecurringRevenue::Item> items,
                                            std::optional<std::int64_t> startDate = std::nullopt,
                                            std::optional<std::int64_t> endedAt = std::nullopt) {
    static int next = 0;
    return RecurringRevenue::Subscription{
        "sub_" + std::to_string(++next), status, {std::move(items)}, startDate, endedAt};
}

TEST(RecurringRevenueTest, CurrentMrrCountsLiveSubscriptionsOncePerCurrency) {
    const std::vector<RecurringRevenue::Subscription> subscriptions = {
        subscription("active",
                     {item(1000, "month"), item(500, "month", 1, 1, "USD"), item(1200, "year", 1, 1, "eur")}),
        subscription("trialing", {item(300, "month")}),
        subscription("past_due", {item(std::nullopt, "month")}), // no priced item: counts nowhere
        subscription("canceled", {item(99999, "month")}),
        subscription("incomplete", {item(99999, "month")}),
    };
    // USD is 1000 + 500 + 300 = 1800 from two subscriptions: the first counts once although two of
    // its items are in USD. It counts again under EUR, with 1200 / 12 = 100.
    const std::vector<RecurringRevenue> expected = {{"EUR", 100, 1}, {"USD", 1800, 2}};
    EXPECT_EQ(RecurringRevenue::summarize(subscriptions), expected);
    // The codes usd and USD fall under one key, 1000 + 500.
    EXPECT_EQ(subscriptions[0].monthly(), (std::map<std::string, std::int64_t>{{"EUR", 100}, {"USD", 1500}}));
    EXPECT_TRUE(RecurringRevenue::summarize({}).empty());
}

TEST(RecurringRevenueTest, SumsThatLeaveTheRangeFailInsteadOfWrapping) {
    const auto big = item(kHalfRange, "month");
    // Each item fits in 64 bits and is therefore not skipped, so the overflow arises only when the
    // subscription adds up its two items.
    const auto one = subscription("active", {big, big});
    EXPECT_EQ(integrationFailure([&] { (void)one.monthly(); }), Kind::overflow);

    // Here each subscription fits by itself and the overflow arises between the two. The start
    // date is needed for the history, where both must count on the same day.
    const std::vector<RecurringRevenue::Subscription> two = {subscription("active", {big}, kJune20),
                                                             subscription("active", {big}, kJune20)};
    EXPECT_EQ(integrationFailure([&] { RecurringRevenue::summarize(two); }), Kind::overflow);
    EXPECT_EQ(integrationFailure([&] {
                  RecurringRevenue::history(two, dateFromUnixSeconds(kJune20),
                                            dateFromUnixSeconds(kJune20 + kDay));
              }),
              Kind::overflow);
}

TEST(RecurringRevenueTest, HistoryFollowsStartAndEndOfEachSubscription) {
    const Date start = dateFromUnixSeconds(kJune20);
    const Date end = dateFromUnixSeconds(kJune20 + 4 * kDay);
    // What decides a day is the midnight that closes it: a subscription counts if it has started
    // by then and has not ended before then. An end date settles this by itself; without one, the
    // status must be live.
    const std::vector<RecurringRevenue::Subscription> subscriptions = {
        // Live from the middle of day 1 on.
        subscription("active", {item(100, "month")}, kJune20 + kDay + 3600),
        // Ended exactly at the midnight that closes day 1: counts on days 0 and 1, whatever its status.
        subscription("canceled", {item(20, "month")}, kJune20 - kDay, kJune20 + 2 * kDay),
        // Ended one second before that midnight: day 0 only.
        subscription("active", {item(3, "month")}, kJune20 - kDay, kJune20 + 2 * kDay - 1),
        // Live without a start date: in the current MRR, on no day.
        subscription("active", {item(4000, "month")}),
        // Not live and not ended: no day.
        subscription("incomplete_expired", {item(5000, "month")}, kJune20 - kDay),
        // Another currency that never counts still has its days.
        subscription("unpaid", {item(1, "month", 1, 1, "eur")}, kJune20),
    };
    const auto day = [](int n) { return dateFromUnixSeconds(static_cast<double>(kJune20 + n * kDay)); };
    // Day 0 has 20 + 3 = 23 from two subscriptions and day 1 has 100 + 20 = 120 from two. From day
    // 2 on only the first one is left, with 100.
    const std::vector<DailyMRR> expected = {
        {day(0), "EUR", 0, 0},  {day(1), "EUR", 0, 0},   {day(2), "EUR", 0, 0},   {day(3), "EUR", 0, 0},
        {day(0), "USD", 23, 2}, {day(1), "USD", 120, 2}, {day(2), "USD", 100, 1}, {day(3), "USD", 100, 1},
    };
    EXPECT_EQ(RecurringRevenue::history(subscriptions, start, end), expected);
    EXPECT_EQ(expected[4].id(), "USD-1718841600");
    EXPECT_TRUE(RecurringRevenue::history({}, start, end).empty());
}

} // namespace quillbrook::stripe_records_test
