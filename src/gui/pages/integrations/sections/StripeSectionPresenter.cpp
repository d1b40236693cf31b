/*
 * Turns a Stripe snapshot into one block per currency, each with payment totals, recurring figures
 * and per-day charts. The build method walks the totals and, for each currency, picks the matching
 * entries out of the snapshot's shared lists. Amounts stay in minor units until they are formatted
 * as text or scaled for a chart point. The netChart and mrrChart methods give the same cards on
 * their own, without a whole snapshot.
 */
#include "gui/pages/integrations/sections/StripeSectionPresenter.h"

#include <algorithm>
#include <cmath>

namespace quillbrook {
namespace stripe_section_presenter_detail {

// 10 to the currency's number of fraction digits: minor units → major units for plotting.
double unitFactor(const std::string& currency) {
    // A currency with two fraction digits gives 100, so 1250 minor units are plotted as 12.5. One
    // with none gives 1 and its amounts stay as they are.
    return std::pow(10.0, PaymentTotals::exponent(currency));
}

MetricTileContent metric(const char* title, std::string value, bool emphasized = false,
                         std::optional<ShownText> detail = std::nullopt) {
    return MetricTileContent{TextKey(title), std::move(value), emphasized, std::move(detail)};
}

// Returns two or three cells. Recurring data that could not be read gives one unavailable tile, a
// matching currency gives MRR and Subscriptions, and no match gives a zero MRR alone. The customer
// cell always follows.
std::vector<TileContent> recurringCells(const StripeSnapshot& snapshot, const std::string& currency,
                                        const SectionContext& context) {
    std::vector<TileContent> cells;
    // An absent list differs from an empty one: absent asks for the permission on the key, while
    // empty means there are no subscriptions and leads to the zero tile below.
    if (!snapshot.recurring) {
        cells.push_back(
            UnavailableTileContent{TextKey("MRR"), TextKey("Add Subscriptions: Read to the key")});
    } else {
        // Codes are compared exactly, with no change of case, and the first matching entry is
        // used.
        const auto match =
            std::find_if(snapshot.recurring->begin(), snapshot.recurring->end(),
                         [&currency](const RecurringRevenue& entry) { return entry.currency == currency; });
        if (match != snapshot.recurring->end()) {
            cells.push_back(metric("MRR", PaymentTotals::formatted(match->monthly, currency, context.locale),
                                   false, ShownText::key("Active subscriptions, normalised to a month")));
            cells.push_back(metric("Subscriptions", std::to_string(match->subscriptions), false,
                                   ShownText::key("Active or trialing")));
        } else {
            // The zero still goes through the formatter, so it carries the currency's own style
            // like any other amount.
            cells.push_back(metric("MRR", PaymentTotals::formatted(0, currency, context.locale), false,
                                   ShownText::key("No active subscriptions")));
        }
    }
    // The customer count belongs to the whole snapshot, not to a currency, so each currency's
    // block shows the same number. A count of zero is a normal tile; only a missing one is
    // unavailable.
    if (!snapshot.newCustomers)
        cells.push_back(
            UnavailableTileContent{TextKey("New customers"), TextKey("Add Customers: Read to the key")});
    else
        cells.push_back(metric("New customers", std::to_string(*snapshot.newCustomers), false,
                               ShownText::key("Created in the last 30 days")));
    return cells;
}

// One per-day chart card of a currency, in one pass over a series that may hold other
// currencies too: the unit factor and the formatters are made once per card, and each point of
// the currency becomes a chart point (value in major units, tint, day title, annotation lines).
template <typename Point, typename Value, typename Tint, typename Lines>
ChartCardContent chartCard(ChartCardContent card, const std::vector<Point>& series,
                           const std::string& currency, const SectionContext& context, Value value, Tint tint,
                           Lines lines) {
    const double factor = unitFactor(currency);
    const UtcDayTitleFormatter dayTitle(context.locale);
    const PaymentTotals::Formatter money(currency, context.locale);
    card.locale = context.locale;
    // Points keep the order of the series. If none has this currency, the card comes back with its
    // titles and no points.
    for (const Point& point : series) {
        if (point.currency != currency)
            continue;
        // The cast to double comes before the division so that the fraction survives. The
        // annotation lines get the original point and format its minor units, so their text does
        // not depend on the plotted value.
        card.points.push_back({point.day, static_cast<double>(value(point)) / factor, tint(point),
                               dayTitle(point.day), lines(point, money)});
    }
    return card;
}

// Supplies the texts, the bar style and the three callbacks that chartCard needs for net payments.
ChartCardContent netCard(const std::vector<DailyNet>& series, const std::string& currency,
                         const SectionContext& context) {
    return chartCard(
        ChartCardContent{TextKey("Net payments per day"),
                         "chart.bar",
                         ChartCardContent::Style::bars,
                         TextKey("Net payments per day in %@", {currency}),
                         {}},
        series, currency, context, [](const DailyNet& point) { return point.net; },
        [](const DailyNet& point) {
            // Only days below zero, where more went out than came in, take the failure tint; a day
            // of exactly zero keeps the accent.
            return point.net < 0 ? ChartPointContent::Tint::failure : ChartPointContent::Tint::accent;
        },
        [](const DailyNet& point, const PaymentTotals::Formatter& money) {
            return std::vector<TextKey>{TextKey("Net %@", {money(point.net)})};
        });
}

// Works like netCard, but as a line with a single tint and a second annotation line for the day's
// subscription count.
ChartCardContent mrrCard(const std::vector<DailyMRR>& series, const std::string& currency,
                         const SectionContext& context) {
    return chartCard(
        ChartCardContent{TextKey("MRR per day"),
                         "chart.line.uptrend.xyaxis",
                         ChartCardContent::Style::line,
                         TextKey("MRR per day in %@", {currency}),
                         {}},
        series, currency, context, [](const DailyMRR& point) { return point.monthly; },
        [](const DailyMRR&) { return ChartPointContent::Tint::accent; },
        [](const DailyMRR& point, const PaymentTotals::Formatter& money) {
            return std::vector<TextKey>{TextKey("MRR %@", {money(point.monthly)}),
                                        TextKey("%lld subscriptions", {point.subscriptions})};
        });
}

} // namespace stripe_section_presenter_detail

ChartCardContent StripeSectionPresenter::netChart(const std::vector<DailyNet>& points,
                                                  const std::string& currency,
                                                  const SectionContext& context) {
    return stripe_section_presenter_detail::netCard(points, currency, context);
}

ChartCardContent StripeSectionPresenter::mrrChart(const std::vector<DailyMRR>& points,
                                                  const std::string& currency,
                                                  const SectionContext& context) {
    return stripe_section_presenter_detail::mrrCard(points, currency, context);
}

// Blocks come out in the order of the totals. A currency found only in the recurring data or in a
// daily series gets no block, since the totals drive the loop.
StripeSectionPresenter::View StripeSectionPresenter::build(const StripeSnapshot& snapshot,
                                                           const SectionContext& context) {
    using namespace stripe_section_presenter_detail;
    View view;
    view.testMode = snapshot.testMode;
    // Without totals the loop below does not run, so an empty view has no blocks but still carries
    // the test mode flag.
    view.empty = snapshot.totals.empty();
    // The period is the same for every currency, so its text is made once and then appended to
    // each block's header.
    const std::string window = utc(snapshot.start, context) + " → " + utc(snapshot.end, context) + " · UTC";
    for (const PaymentTotals& totals : snapshot.totals) {
        const std::string& currency = totals.currency;
        // Captures by reference, including this round's currency, so it must not be kept beyond
        // the loop body.
        const auto money = [&](std::int64_t amount) {
            return PaymentTotals::formatted(amount, currency, context.locale);
        };
        CurrencyBlock block;
        block.currency = currency;
        block.header = currency + " · " + window;
        // Net payments is the only emphasised tile, and it also carries the number of transactions
        // behind the sums.
        block.totals = {metric("Net payments", money(totals.net), true,
                               ShownText::key("%lld transactions", {totals.count})),
                        metric("Payments", money(totals.charges)), metric("Refunds", money(totals.refunds)),
                        metric("Fees", money(totals.fees))};
        block.recurring = recurringCells(snapshot, currency, context);

        // The snapshot's series go to the cards whole; each card keeps its currency's points.
        block.netChart = netCard(snapshot.daily, currency, context);
        // Follows the same condition as the MRR tile: when recurring data could not be read the
        // chart is not set. When it was read but has no history for this currency, the card is set
        // with no points.
        if (snapshot.recurring)
            block.mrrChart = mrrCard(snapshot.recurringHistory, currency, context);
        // The block is moved from here, so anything that fills it has to come before this line.
        view.blocks.push_back(std::move(block));
    }
    return view;
}

} // namespace quillbrook
