/*
 * Builds the figures one source at a time from the snapshots in the state, skipping a source that
 * has nothing held or is not connected. The order of the blocks is also their priority, because
 * the finished list is cut from the end. Each metric records whether its figure is zero, and
 * allZero reads those flags rather than the formatted text. What counts as today differs by
 * source, so a block must keep to its own calendar.
 */
#include "gui/pages/overview/OverviewPulsePresenter.h"

#include "core/base/Calendar.h"
#include "core/base/Saturating.h"
#include "core/integrations/PaymentTotals.h"
#include "core/text/DateTimeText.h"

#include <algorithm>

namespace quillbrook {

// True for an empty list too, so a caller that means "figures, all of them zero" has to check for
// emptiness first.
bool OverviewPulsePresenter::allZero(const std::vector<Metric>& metrics) {
    return std::all_of(metrics.begin(), metrics.end(), [](const Metric& metric) { return metric.zero; });
}

std::vector<OverviewPulsePresenter::Metric> OverviewPulsePresenter::pulse(const OverviewState& state) {
    std::vector<Metric> metrics;
    const Calendar local(state.timeZoneId);

    if (const IntegrationData* data = state.connectedData(IntegrationKind::stripe)) {
        const auto* stripe = data->get<StripeSnapshot>();
        if (stripe && !stripe->totals.empty()) {
            // The first total picks the currency shown; amounts in other currencies are never
            // added to it. The emptiness check above is what allows front() here and the
            // subtraction below.
            const std::string& currency = stripe->totals.front().currency;
            const Date today = Calendar::utc().startOfDay(state.now);
            std::int64_t amount = 0;
            // Days match by exact equality with the start of the UTC day. With no entry for today
            // the amount stays 0 and the metric still appears, marked zero.
            for (const DailyNet& day : stripe->daily) {
                if (day.currency == currency && day.day == today) {
                    amount = day.net;
                    break;
                }
            }
            // Three totals give 2, captioned "UTC · +2 currencies"; a single one gives plain
            // "UTC".
            const std::size_t others = stripe->totals.size() - 1;
            metrics.push_back(
                {"stripe", Brand::stripe, TextKey("Revenue"),
                 PaymentTotals::formatted(amount, currency, state.locale),
                 others == 0 ? ShownText::plain("UTC") : ShownText::key("UTC · +%lld currencies", {others}),
                 Tone::neutral, Section::payments, amount == 0});
        }
    }
    if (const IntegrationData* data = state.connectedData(IntegrationKind::datafast)) {
        if (const auto* datafast = data->get<DataFastSnapshot>()) {
            const std::int64_t visitors = datafast->overview.visitors;
            metrics.push_back({"datafast", Brand::datafast, TextKey("Visitors"),
                               formatGroupedInteger(visitors, state.locale), ShownText::key("Last 30 days"),
                               Tone::neutral, Section::monitoring, visitors == 0});
        }
    }
    if (const IntegrationData* data = state.connectedData(IntegrationKind::sentry)) {
        if (const auto* sentry = data->get<SentrySnapshot>()) {
            const std::int64_t errors = sentry->errors();
            metrics.push_back({"sentry", Brand::sentry, TextKey("Errors"), std::to_string(errors),
                               ShownText::key("Unresolved · 24 h"),
                               errors > 0 ? Tone::failure : Tone::neutral, Section::monitoring, errors == 0});
        }
    }
    if (!state.githubRepository.empty() && state.snapshot && !state.snapshot->commitActivity.empty()) {
        // Only the last entry is looked at, so this relies on the newest day being at the back. If
        // that day is not today, the metric is left out instead of showing 0.
        const DailyCommits& last = state.snapshot->commitActivity.back();
        if (local.isSameDay(last.day, state.now))
            metrics.push_back({"commits", Brand::github, TextKey("Commits"), std::to_string(last.count),
                               std::nullopt, Tone::neutral, Section::github, last.count == 0});
    }
    if (state.hasVercel && state.vercelSnapshot) {
        // Counts by the user's day, not UTC's: in a zone at UTC-5, a deployment made at 03:30 UTC
        // on the 10th belongs to the 9th. Unlike commits, a day without deployments shows 0.
        const auto today = std::count_if(
            state.vercelSnapshot->deployments.begin(), state.vercelSnapshot->deployments.end(),
            [&](const Deployment& deployment) { return local.isSameDay(deployment.createdAt(), state.now); });
        metrics.push_back({"vercel", Brand::vercel, TextKey("Deploys"), std::to_string(today), std::nullopt,
                           Tone::neutral, Section::deployments, today == 0});
    }
    if (const IntegrationData* data = state.connectedData(IntegrationKind::agents)) {
        if (const auto* agents = data->get<AgentMetricsSnapshot>()) {
            // Compared as text below, so the snapshot's dates must be written the same way.
            const std::string today = formatUtcDay(state.now);
            // Several entries may carry today's date, so there is no early exit and they add up.
            // Summing in 128 bits keeps the running total from overflowing; it is narrowed once,
            // after the loop.
            __int128 exact = 0;
            for (const AgentMetricDay& day : agents->days) {
                if (day.date == today)
                    exact += day.sessions;
            }
            const std::int64_t sessions = saturatingInt64(exact);
            metrics.push_back({"agents", Brand::agents, TextKey("Agent sessions"), std::to_string(sessions),
                               ShownText::plain("UTC"), Tone::neutral, Section::agents, sessions == 0});
        }
    }
    if (const IntegrationData* data = state.connectedData(IntegrationKind::linear)) {
        if (const auto* linear = data->get<LinearSnapshot>()) {
            const auto issues = static_cast<std::int64_t>(linear->issues.size());
            metrics.push_back({"linear", Brand::linear, TextKey("Issues"), std::to_string(issues),
                               ShownText::key("Assigned to you"), Tone::neutral, Section::issues,
                               issues == 0});
        }
    }
    // With all seven present, revenue, visitors, errors and commits stay, while deploys, agent
    // sessions and issues drop out.
    if (metrics.size() > kMaximumMetrics)
        metrics.resize(kMaximumMetrics);
    return metrics;
}

} // namespace quillbrook
