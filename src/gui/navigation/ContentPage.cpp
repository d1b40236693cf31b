#include "gui/navigation/ContentPage.h"

#include "app/model/AppModel.h"

namespace quillbrook {

ContentPage ContentPage::of(const AppModel& model) {
    ContentPage page;
    page.section = model.section();
    page.project = model.workspace().selectedID();
    page.settingsPane = model.settingsPaneRequest().value_or(model.lastSettingsPane());
    if (const auto kind = model.toolTab()) {
        page.kind = Kind::integration;
        page.integration = kind;
        return page;
    }
    switch (model.section()) {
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
