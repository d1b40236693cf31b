/*
 * Checks how a Stripe snapshot becomes the view of the integrations page: one block per currency
 * with totals tiles, recurring tiles, a net chart and an optional MRR chart. The helpers build a
 * fixed snapshot and an English context; a test changes one part, passes both to build, and
 * compares the resulting tiles and points. Amounts enter as integers in the currency's smallest
 * unit and leave as localised text, or as doubles for plotting. The two chart builders are also
 * called directly, without a snapshot. No state is shared beyond the constant dates.
 */
#include "gui/pages/integrations/sections/StripeSectionPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillbrook {
namespace stripe_section_presenter_test {

using Presenter = StripeSectionPresenter;

// 2024-06-01 00:00 UTC and the window's 30 days.
const Date kEnd = dateFromUnixSeconds(1'717'200'000.0);
// 30 days are 2,592,000 seconds, so the window opens at 1,714,608,000, which is 2024-05-02 00:00
// UTC. The header and the chart titles below depend on that date.
const Date kStart = kEnd - Seconds(30 * 86400.0);
// Counts from the start of the window: day(0) is May 2 and day(3) is May 5, each at midnight UTC.
Date day(int index) {
    return kStart + Seconds(index * 86400.0);
}

// Tests that need another language take this context and overwrite its locale field, leaving the
// rest as it is.
SectionContext english() {
    return SectionContext{"en", "en", kEnd, {}, {}};
}

// Two currencies, EUR and USD; subscriptions only in USD; 12 new customers.
StripeSnapshot twoCurrencies() {
    StripeSnapshot snapshot;
    // The figures are in cents and add up: for EUR 50,000 − 2,000 − 1,500 = 46,500 net, for USD
    // 120,000 − 0 − 3,600 = 116,400 net. The last number is the transaction count. Refunds are
    // stored negative, fees positive.
    snapshot.totals = {{"EUR", 50'000, -2'000, 1'500, 46'500, 7}, {"USD", 120'000, 0, 3'600, 116'400, 12}};
    // The currencies are mixed in one list, so the presenter has to filter them. The tests using
    // this snapshot check how many points a currency gets, not their sum, and the EUR days do not
    // add up to the EUR net.
    snapshot.daily = {
        {day(0), "EUR", 0}, {day(1), "EUR", -2'000}, {day(0), "USD", 100}, {day(1), "USD", 116'300}};
    // The field can also be unset, which has a meaning of its own: a present list without EUR says
    // there are no EUR subscriptions, while an unset one says they could not be read.
    snapshot.recurring = std::vector<RecurringRevenue>{{"USD", 9'900, 3}};
    snapshot.recurringHistory = {{day(0), "USD", 9'900, 3}, {day(1), "USD", 0, 0}};
    snapshot.newCustomers = 12;
    snapshot.start = kStart;
    snapshot.end = kEnd;
    return snapshot;
}

// A missing tile makes at() throw, and a tile of another kind makes std::get throw, so either
// fails the test instead of reading a wrong value. The returned reference points into the vector,
// so the view must outlive it.
const MetricTileContent& metricAt(const std::vector<TileContent>& tiles, std::size_t index) {
    return std::get<MetricTileContent>(tiles.at(index));
}

TEST(StripeSectionPresenterTest, AWindowWithoutPaymentsShowsOnlyPillEmptyStateAndNote) {
    for (const bool testMode : {false, true}) {
        StripeSnapshot snapshot = twoCurrencies();
        // Just the totals are cleared. Daily points, subscriptions and the 12 customers stay,
        // which proves that the totals alone decide which blocks exist.
        snapshot.totals.clear();
        snapshot.testMode = testMode;
        const Presenter::View view = Presenter::build(snapshot, english());
        EXPECT_EQ(view.testMode, testMode);
        EXPECT_TRUE(view.empty);
        EXPECT_TRUE(view.blocks.empty()) << "no MRR, customers or charts without a currency block";
    }
}

TEST(StripeSectionPresenterTest, EachCurrencyHasItsOwnBlockInOrder) {
    const Presenter::View view = Presenter::build(twoCurrencies(), english());
    // Has to stop the test on failure, because the next lines index both blocks.
    ASSERT_EQ(view.blocks.size(), 2U);
    EXPECT_FALSE(view.empty);
    const Presenter::CurrencyBlock& eur = view.blocks[0];
    const Presenter::CurrencyBlock& usd = view.blocks[1];
    EXPECT_EQ(eur.currency, "EUR");
    EXPECT_EQ(usd.currency, "USD");
    // The time and AM are joined by U+202F, a narrow no-break space, so an ordinary space here
    // would not match. The window start and end come from the snapshot.
    EXPECT_EQ(eur.header, "EUR · 5/2/24, 12:00\u202FAM → 6/1/24, 12:00\u202FAM · UTC");

    // Totals: net emphasised with the count; refunds keep their sign.
    const MetricTileContent& net = metricAt(eur.totals, 0);
    EXPECT_EQ(net.title, TextKey("Net payments"));
    EXPECT_EQ(net.value, "€465.00");
    EXPECT_TRUE(net.emphasized);
    EXPECT_EQ(net.detail, ShownText::key("%lld transactions", {7}));
    EXPECT_EQ(metricAt(eur.totals, 1).value, "€500.00");
    EXPECT_EQ(metricAt(eur.totals, 2).value, "-€20.00");
    EXPECT_EQ(metricAt(eur.totals, 3).value, "€15.00");
    EXPECT_FALSE(metricAt(eur.totals, 3).emphasized);
    EXPECT_EQ(metricAt(usd.totals, 0).value, "$1,164.00");

    // Recurring: USD has subscriptions; EUR has none, shown as a zero amount in euros.
    ASSERT_EQ(usd.recurring.size(), 3U);
    EXPECT_EQ(metricAt(usd.recurring, 0),
              (MetricTileContent{TextKey("MRR"), "$99.00", false,
                                 ShownText::key("Active subscriptions, normalised to a month")}));
    EXPECT_EQ(metricAt(usd.recurring, 1).value, "3");
    ASSERT_EQ(eur.recurring.size(), 2U);
    EXPECT_EQ(metricAt(eur.recurring, 0),
              (MetricTileContent{TextKey("MRR"), "€0.00", false, ShownText::key("No active subscriptions")}));
    // The same new-customers figure in every block.
    EXPECT_EQ(metricAt(eur.recurring, 1), (MetricTileContent{TextKey("New customers"), "12", false,
                                                             ShownText::key("Created in the last 30 days")}));
    EXPECT_EQ(metricAt(usd.recurring, 2), metricAt(eur.recurring, 1));

    // Charts carry only their own currency; EUR's MRR chart is shown, empty.
    EXPECT_EQ(eur.netChart.points.size(), 2U);
    EXPECT_EQ(eur.netChart.accessibleName, TextKey("Net payments per day in %@", {"EUR"}));
    // The chart is optional: present without points means no subscriptions in this currency,
    // absent means the permission is lacking, as the next test shows.
    ASSERT_TRUE(eur.mrrChart);
    EXPECT_TRUE(eur.mrrChart->points.empty());
    ASSERT_TRUE(usd.mrrChart);
    EXPECT_EQ(usd.mrrChart->points.size(), 2U);
}

TEST(StripeSectionPresenterTest, PermissionsTheKeyLacksShowUnavailableTiles) {
    StripeSnapshot snapshot = twoCurrencies();
    // Unset, not emptied: an empty list would give a zero MRR tile instead of the unavailable one.
    snapshot.recurring.reset();
    snapshot.newCustomers.reset();
    const Presenter::View view = Presenter::build(snapshot, english());
    for (const Presenter::CurrencyBlock& block : view.blocks) {
        SCOPED_TRACE(block.currency);
        // Both blocks have two tiles here, since USD loses its subscription count together with
        // its MRR.
        ASSERT_EQ(block.recurring.size(), 2U);
        EXPECT_EQ(std::get<UnavailableTileContent>(block.recurring[0]),
                  (UnavailableTileContent{TextKey("MRR"), TextKey("Add Subscriptions: Read to the key")}));
        EXPECT_EQ(
            std::get<UnavailableTileContent>(block.recurring[1]),
            (UnavailableTileContent{TextKey("New customers"), TextKey("Add Customers: Read to the key")}));
        EXPECT_FALSE(block.mrrChart) << "no MRR chart without the subscriptions permission";
    }

    // Subscriptions are still unset, so the customers tile stays at index 1, now holding a metric
    // tile where it held an unavailable one.
    snapshot.newCustomers = 0;
    const Presenter::View zero = Presenter::build(snapshot, english());
    EXPECT_EQ(metricAt(zero.blocks[0].recurring, 1).value, "0")
        << "zero customers is a figure, not unavailable";
}

// The same integer 12,345 means 123.45 in USD (two digits), 12,345 in JPY (none) and 12.345 in KWD
// (three). Tile text and plotted value must both be scaled by the currency, never by a fixed 100.
TEST(StripeSectionPresenterTest, AmountsAndPlotsFollowTheCurrencysDigits) {
    struct Case {
        const char* currency;
        const char* locale;
        std::int64_t amount;
        std::string formatted;
        double plotted;
    };
    // The no-break spaces (U+00A0) belong to the expected text. Spanish does not group a
    // four-digit whole part, hence 1234,56 without a dot.
    for (const Case& c :
         {Case{"USD", "en", 12'345, "$123.45", 123.45}, Case{"JPY", "en", 12'345, "¥12,345", 12'345},
          Case{"KWD", "en", 12'345, "KWD\u00a012.345", 12.345},
          Case{"EUR", "es", 123'456, "1234,56\u00a0€", 1'234.56},
          Case{"USD", "es", -12'345, "-123,45\u00a0US$", -123.45}}) {
        SCOPED_TRACE(std::string(c.currency) + " " + c.locale);
        StripeSnapshot snapshot;
        snapshot.totals = {{c.currency, c.amount, 0, 0, c.amount, 1}};
        snapshot.daily = {{day(3), c.currency, c.amount}};
        // An empty list keeps the subscriptions readable while there are none; the test looks at
        // the net payments tile and chart only.
        snapshot.recurring = std::vector<RecurringRevenue>{};
        snapshot.start = kStart;
        snapshot.end = kEnd;
        SectionContext context = english();
        context.locale = c.locale;
        const Presenter::View view = Presenter::build(snapshot, context);
        ASSERT_EQ(view.blocks.size(), 1U);
        EXPECT_EQ(view.blocks[0].header.substr(0, 3), c.currency);
        EXPECT_EQ(metricAt(view.blocks[0].totals, 0).value, c.formatted);
        const ChartPointContent& point = view.blocks[0].netChart.points.at(0);
        // The plotted value comes from a division, so it is compared within a few units of
        // floating-point rounding.
        EXPECT_DOUBLE_EQ(point.value, c.plotted);
        EXPECT_EQ(point.lines, std::vector<TextKey>{TextKey("Net %@", {c.formatted})});
    }
}

TEST(StripeSectionPresenterTest, ChartPointsColourLossesAndDescribeTheirDay) {
    // The three days sit around the boundary: −1 cent is already a loss, while 0 keeps the accent
    // colour like a gain.
    const ChartCardContent net =
        Presenter::netChart({{day(0), "USD", -1}, {day(1), "USD", 0}, {day(2), "USD", 5}}, "USD", english());
    EXPECT_EQ(net.style, ChartCardContent::Style::bars);
    EXPECT_EQ(net.label, TextKey("Net payments per day"));
    ASSERT_EQ(net.points.size(), 3U);
    EXPECT_EQ(net.points[0].tint, ChartPointContent::Tint::failure);
    EXPECT_EQ(net.points[1].tint, ChartPointContent::Tint::accent);
    EXPECT_EQ(net.points[2].tint, ChartPointContent::Tint::accent);
    EXPECT_EQ(net.points[0].title, "May 2");

    SectionContext spanish = english();
    spanish.locale = "es";
    // A day with no revenue and no subscriptions still gets its point, with a zero amount in the
    // Spanish format and a count of 0.
    const ChartCardContent mrr = Presenter::mrrChart({{day(0), "USD", 0, 0}}, "USD", spanish);
    EXPECT_EQ(mrr.style, ChartCardContent::Style::line);
    EXPECT_EQ(mrr.accessibleName, TextKey("MRR per day in %@", {"USD"}));
    ASSERT_EQ(mrr.points.size(), 1U);
    EXPECT_EQ(mrr.points[0].title, "2 may");
    EXPECT_EQ(mrr.points[0].lines, (std::vector<TextKey>{TextKey("MRR %@", {"0,00\u00a0US$"}),
                                                         TextKey("%lld subscriptions", {0})}));
}

} // namespace stripe_section_presenter_test
} // namespace quillbrook
