/*
 * Turns a Resend snapshot into plain values for a view to draw: tiles, domain pills, failure rows
 * and a footnote. The build method is the entry point; it calls domainPill for each sending domain
 * and row for each failure it shows. Nothing is kept between calls, and provider text is carried
 * apart from translatable keys so that the two can be resolved differently later.
 */
#include "gui/pages/integrations/sections/ResendSectionPresenter.h"

#include "core/text/LocaleFormats.h"

#include <algorithm>

namespace quillbrook {

ResendSectionPresenter::View ResendSectionPresenter::build(const ResendSnapshot& snapshot,
                                                           const SectionContext& context) {
    View view;
    view.tiles = {
        MetricTileContent{TextKey{"Delivered"}, std::to_string(snapshot.delivered), true,
                          ShownText::key("of %lld sampled", {snapshot.sampled})},
        MetricTileContent{TextKey{"Bounced"}, std::to_string(snapshot.bounced), false, std::nullopt},
        MetricTileContent{TextKey{"Complaints"}, std::to_string(snapshot.complained), false, std::nullopt},
        MetricTileContent{TextKey{"Pending"}, std::to_string(snapshot.pending), false, std::nullopt},
        MetricTileContent{TextKey{"Failure rate"}, formatPercent(snapshot.failureRate(), context.locale, 1),
                          false, std::nullopt},
    };
    for (const ResendDomain& domain : snapshot.domains)
        view.domains.push_back(DomainPill{domain.id, domainPill(domain)});
    // The line and the rows exclude each other, because both depend on the same list being empty
    // or not.
    if (snapshot.recent.empty())
        view.emptyLine = TextKey{"No bounces or complaints in the last 100 emails."};
    // The snapshot holds at most ten failures; the section never shows more.
    const std::size_t shown = std::min(snapshot.recent.size(), ResendSnapshot::kMaxRecent);
    for (std::size_t index = 0; index < shown; ++index)
        view.rows.push_back(row(snapshot.recent[index]));
    view.footnote = TextKey{"Counts over the last 100 emails sent. Only subjects and outcomes are read; "
                            "recipients and contents never leave Resend."};
    return view;
}

SectionPill ResendSectionPresenter::domainPill(const ResendDomain& domain) {
    if (domain.isVerified())
        return SectionPill{ShownText::key("%@ · verified", {sectionText(domain.name)}), Tone::success};
    // The status is the provider's own word, so it travels as plain text instead of a key. A
    // domain "a.com" without a status reads "a.com · pending".
    return SectionPill{
        ShownText::plain(sectionText(domain.name) + " · " + sectionText(domain.status.value_or("pending"))),
        Tone::warning};
}

SectionRow ResendSectionPresenter::row(const ResendEmail& email) {
    // The id is both the row's identity and its visible meta text. No link is set, so the row
    // cannot be clicked. Only a missing subject gets the substitute title.
    SectionRow row{
        .id = email.id,
        .icon = "envelope.badge",
        .tint = SectionTint::failure,
        .title = email.subject ? ShownText::plain(*email.subject) : ShownText::key("(no subject)"),
        .meta = email.id,
    };
    if (email.lastEvent) {
        // Works on a copy because the email is const. An event such as "delivery_delayed" is shown
        // as "delivery delayed".
        std::string event = *email.lastEvent;
        std::replace(event.begin(), event.end(), '_', ' ');
        row.detail = ShownText::plain(std::move(event));
    }
    return row;
}

} // namespace quillbrook
