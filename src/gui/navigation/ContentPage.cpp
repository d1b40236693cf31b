#include "gui/navigation/ContentPage.h"

#include "app/model/ModelFacets.h"

namespace quillbrook {

ContentPage ContentPage::of(const ModelFacets& model) {
    ContentPage page;
    page.section = model.navigation.section();
    page.project = model.projects.workspace().selectedID();
    page.settingsPane = model.navigation.settingsPaneRequest().value_or(model.navigation.lastSettingsPane());
    if (const auto kind = model.navigation.toolTab()) {
        page.kind = Kind::integration;
        page.integration = kind;
        return page;
    }
    switch (model.navigation.section()) {
    case Section::overview:
        page.kind = Kind::overview;
        break;
    case Section::insights:
        page.kind = Kind::insights;
        break;
    case Section::focus:
        page.kind = Kind::focus;
        break;
    case Section::notes:
        page.kind = Kind::notes;
        break;
    case Section::tools:
        page.kind = Kind::tools;
        break;
    case Section::settings:
        page.kind = Kind::settings;
        break;
    default:
        page.kind = Kind::category;
        break;
    }
    return page;
}

bool ContentPage::sameIdentity(const ContentPage& other) const {
    return kind == other.kind && integration == other.integration && project == other.project;
}

} // namespace quillbrook
