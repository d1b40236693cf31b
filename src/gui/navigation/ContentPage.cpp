/*
 * Reduces the model's navigation state to a small value saying which page to show, and decides
 * whether two such values mean the same page. Section, project and settings pane are read first;
 * then an open tool tab, if there is one, settles the kind ahead of the section.
 */
#include "gui/navigation/ContentPage.h"

#include "app/model/ModelFacets.h"
#include "core/state/SectionFacts.h"

namespace quillbrook {
namespace content_page_detail {

ContentPage::Kind kindOf(SectionFacts::Page page) {
    switch (page) {
    case SectionFacts::Page::overview:
        return ContentPage::Kind::overview;
    case SectionFacts::Page::category:
        return ContentPage::Kind::category;
    case SectionFacts::Page::insights:
        return ContentPage::Kind::insights;
    case SectionFacts::Page::focus:
        return ContentPage::Kind::focus;
    case SectionFacts::Page::notes:
        return ContentPage::Kind::notes;
    case SectionFacts::Page::tools:
        return ContentPage::Kind::tools;
    case SectionFacts::Page::settings:
        return ContentPage::Kind::settings;
    }
    // Reached only by a value outside the enumerators.
    return ContentPage::Kind::overview;
}

} // namespace content_page_detail

ContentPage ContentPage::of(const ModelFacets& model) {
    ContentPage page;
    page.section = model.navigation.section();
    page.project = model.projects.workspace().selectedID();
    page.settingsPane = model.navigation.settingsPaneRequest().value_or(model.navigation.lastSettingsPane());
    // An integration page returns early but keeps the section read above, so the section's own
    // page kind is not looked up.
    if (const auto kind = model.navigation.toolTab()) {
        page.kind = Kind::integration;
        page.integration = kind;
        return page;
    }
    page.kind = content_page_detail::kindOf(sectionFacts(page.section).page);
    return page;
}

// Section and settings pane are left out on purpose: a change in either alone keeps the page that
// is already built.
bool ContentPage::sameIdentity(const ContentPage& other) const {
    return kind == other.kind && integration == other.integration && project == other.project;
}

} // namespace quillbrook
