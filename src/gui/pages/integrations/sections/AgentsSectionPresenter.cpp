/*
 * Turns a snapshot of agent metrics into plain display values, with no widgets involved. build()
 * formats the snapshot's totals for the tiles and then calls row() once per day entry, keeping the
 * snapshot's order. Neither method holds state, so the same snapshot and context give equal views.
 */
#include "gui/pages/integrations/sections/AgentsSectionPresenter.h"

#include "core/text/LocaleFormats.h"
#include "core/text/NumberText.h"

#include <string>

namespace quillbrook {

AgentsSectionPresenter::View AgentsSectionPresenter::build(const AgentMetricsSnapshot& snapshot,
                                                           const SectionContext& context) {
    View view;
    // The tiles come from the snapshot's own totals and are filled even when there are no days, so
    // the placeholder below joins them instead of replacing them.
    view.tiles = {
        MetricTileContent{TextKey{"Sessions"},
                          formatDecimal(static_cast<double>(snapshot.totalSessions()), context.locale), false,
                          std::nullopt},
        MetricTileContent{TextKey{"Tokens"}, formatCompactNumber(snapshot.totalTokens(), context.locale),
                          false, std::nullopt},
        MetricTileContent{TextKey{"Estimated cost"},
                          formatCurrencyAmount(snapshot.totalCost(), "USD", context.locale), false,
                          std::nullopt},
    };
    if (snapshot.days.empty())
        view.empty = SectionEmptyState{"terminal", TextKey{"No Claude Code activity in the last 7 days."},
                                       TextKey{"Reports cover complete UTC days and end yesterday."}};
    view.rows.reserve(snapshot.days.size());
    for (const AgentMetricDay& day : snapshot.days)
        view.rows.push_back(row(day, context));
    view.caption = TextKey{"Costs are the provider's estimate, not an invoice."};
    return view;
}

// With 120 lines added and 30 removed, the meta text ends in "+120/−30". Cost takes its format
// from the context's locale, but its currency is fixed to USD.
SectionRow AgentsSectionPresenter::row(const AgentMetricDay& day, const SectionContext& context) {
    // Line counts are plain digits, never grouped; the minus is U+2212.
    return SectionRow{
        .id = day.id(),
        .icon = "terminal",
        .title = ShownText::plain(day.agent),
        .meta = day.date + " · +" + std::to_string(day.linesAdded) + "/−" + std::to_string(day.linesRemoved),
        .detail = ShownText::key("%lld sessions", {day.sessions}),
        .trailingText = formatCurrencyAmount(day.estimatedCost, "USD", context.locale),
    };
}

} // namespace quillbrook
