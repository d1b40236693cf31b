#include "gui/pages/integrations/sections/DataFastSectionPresenter.h"

#include "core/text/LocaleFormats.h"
#include "core/text/NumberText.h"

namespace quillbrook {

namespace datafast_section_presenter_detail {

std::string grouped(std::int64_t value, const std::string& locale) {
    return formatDecimal(static_cast<double>(value), locale);
}

} // namespace datafast_section_presenter_detail

DataFastSectionPresenter::View DataFastSectionPresenter::build(const DataFastSnapshot& snapshot,
                                                               const SectionContext& context) {
    using datafast_section_presenter_detail::grouped;
    View view;
    // The heading names the website the figures are of, as their read named it; the picker shows
    // the project's saved choice.
    website(view, snapshot.websiteID, context);

    view.window = utc(snapshot.start, context) + " → " + utc(snapshot.end, context) + " · UTC";

    const DataFastOverview& overview = snapshot.overview;
    view.firstRow = {
        MetricTileContent{TextKey{"Visitors"}, grouped(overview.visitors, context.locale), false,
                          std::nullopt},
        MetricTileContent{TextKey{"Sessions"}, grouped(overview.sessions, context.locale), false,
                          std::nullopt},
        MetricTileContent{TextKey{"Pageviews"}, grouped(overview.pageviews, context.locale), false,
                          std::nullopt},
        // DataFast sends the rate in per cent (1.15 for 1.15 %), to two places.
        MetricTileContent{TextKey{"Conversion"},
                          formatPercentValue(overview.conversionRate, context.locale, 1, 2), false,
                          std::nullopt},
    };
    // Revenue stays exactly as reported, in the site's own currency, whose code is provider text
    // like any other.
    std::string revenue = formatFixedDecimal(overview.revenue, context.locale, 2);
    if (overview.currency)
        revenue += " " + sectionText(*overview.currency);
    view.secondRow = {
        MetricTileContent{TextKey{"Payments"}, grouped(overview.payments, context.locale), false,
                          std::nullopt},
        MetricTileContent{TextKey{"Revenue · as reported"}, std::move(revenue), false, std::nullopt},
    };
    view.footnote = TextKey{"Revenue is shown exactly as DataFast reports it, in the site's own currency."};
    return view;
}

DataFastSectionPresenter::View DataFastSectionPresenter::choice(const SectionContext& context, bool failed) {
    View view;
    // No figures name another website: the heading is the one chosen, whose read runs or failed.
    const std::string& id = context.datafastWebsiteID;
    website(view, id, context);
    if (id.empty()) {
        // An account token's choice not made yet is no website key's own website.
        view.title = ShownText::key("Website");
        view.subtitle = ShownText::plain("");
    }
    if (failed) {
        const DataFastWebsite* site = listedSite(context, id);
        const std::string label = site ? siteLabel(*site) : sectionText(id);
        if (label.empty())
            view.footnote = TextKey{
                "This website could not be read. Choose another website, or press Refresh to try it again."};
        else
            view.footnote = TextKey{
                "%@ could not be read. Choose another website, or press Refresh to try it again.", {label}};
    }
    return view;
}

void DataFastSectionPresenter::website(View& view, const std::string& id, const SectionContext& context) {
    if (const DataFastWebsite* site = listedSite(context, id)) {
        view.title = ShownText::plain(siteLabel(*site));
        std::string subtitle = sectionText(site->domain.value_or(""));
        if (!subtitle.empty() && !site->id.empty())
            subtitle += " · ";
        subtitle += sectionText(site->id);
        view.subtitle = ShownText::plain(std::move(subtitle));
        view.subtitleEmphasized = true;
    } else if (id.empty()) {
        // A website key reads the one website it belongs to.
        view.title = ShownText::key("This key's website");
        view.subtitle = ShownText::key("A df_ key reads the one website it was made for.");
    } else {
        view.title = ShownText::key("Website");
        view.subtitle = ShownText::plain(id);
    }

    if (context.datafastSites.size() >= 2) {
        for (const DataFastWebsite& site : context.datafastSites) {
            if (view.pickerSelection < 0 && site.id == context.datafastWebsiteID)
                view.pickerSelection = static_cast<int>(view.picker.size());
            view.picker.push_back(PickerEntry{site.id, siteLabel(site)});
        }
    }
}

const DataFastWebsite* DataFastSectionPresenter::listedSite(const SectionContext& context,
                                                            const std::string& id) {
    for (const DataFastWebsite& site : context.datafastSites) {
        if (site.id == id)
            return &site;
    }
    return nullptr;
}

std::string DataFastSectionPresenter::siteLabel(const DataFastWebsite& site) {
    if (site.name)
        return sectionText(*site.name);
    if (site.domain)
        return sectionText(*site.domain);
    return sectionText(site.id);
}

} // namespace quillbrook
