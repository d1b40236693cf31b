/*
 * Turns a Sentry snapshot into plain values for a view: three tiles, an optional placeholder, a
 * bounded list of rows and a footnote. The build method takes its counts from the whole snapshot
 * and calls row only for the issues it lists. The context supplies the locale for the event count
 * and is passed on for the relative dates.
 */
#include "gui/pages/integrations/sections/SentrySectionPresenter.h"

#include "core/text/LocaleFormats.h"

#include <algorithm>
#include <string>

namespace quillbrook {

SentrySectionPresenter::View SentrySectionPresenter::build(const SentrySnapshot& snapshot,
                                                           const SectionContext& context) {
    View view;
    const auto unresolved = static_cast<std::int64_t>(snapshot.issues.size());
    view.tiles = {
        MetricTileContent{TextKey{"Unresolved"}, std::to_string(unresolved), unresolved > 0, std::nullopt},
        MetricTileContent{TextKey{"Errors"}, std::to_string(snapshot.errors()), false, std::nullopt},
        MetricTileContent{TextKey{"Events · 24h"},
                          formatDecimal(static_cast<double>(snapshot.eventsLast24h()), context.locale), false,
                          std::nullopt},
    };
    if (snapshot.issues.empty())
        view.empty = SectionEmptyState{"checkmark.shield", TextKey{"No unresolved issues."},
                                       TextKey{"New errors appear here after the next refresh."}};
    // The tiles count every issue read; the list shows the first twelve.
    const std::size_t shown = std::min(snapshot.issues.size(), kMaxRows);
    view.rows.reserve(shown);
    for (std::size_t index = 0; index < shown; ++index)
        view.rows.push_back(row(snapshot.issues[index], context));
    view.footnote = TextKey{"Unresolved issues sorted by last event, up to 20. Event payloads and user data "
                            "are never requested."};
    return view;
}

SectionRow SentrySectionPresenter::row(const SentryIssue& issue, const SectionContext& context) {
    // Any other level, including an unknown one, takes the warning look.
    const bool failure = issue.level == "fatal" || issue.level == "error";
    std::string detail = sectionText(issue.culprit.value_or(""));
    if (const std::optional<Date> lastSeen = issue.lastSeenDate()) {
        // The separator is added only between two parts. A missing culprit leaves just the date, a
        // missing date just the culprit, and with neither the detail is empty and SectionRowList
        // leaves it out.
        if (!detail.empty())
            detail += " · ";
        detail += relativeDate(*lastSeen, context);
    }
    // The meta text falls back to the full id when there is no short one, while the row's identity
    // is the id in both cases.
    SectionRow row{
        .id = issue.id,
        .icon = failure ? "xmark" : "exclamationmark",
        .tint = failure ? SectionTint::failure : SectionTint::warning,
        .title = ShownText::plain(issue.title),
        .meta = issue.shortId.value_or(issue.id),
        .detail = ShownText::plain(std::move(detail)),
        .link = issue.safeURL(),
        .trailingText = std::to_string(issue.events()) + "×",
    };
    // A missing count and a count of zero both leave the row without a pill.
    if (issue.userCount && *issue.userCount > 0)
        row.pill = SectionPill{ShownText::key("%lld users", {*issue.userCount}), Tone::warning};
    return row;
}

} // namespace quillbrook
