/*
 * Maps a navigation target to a newly built widget by switching on its kind, and hands the content
 * area a callback that does so on request; widgets are created with no parent, so the receiver
 * must take ownership.
 */
#include "gui/pages/PageRegistry.h"

#include "gui/navigation/ContentArea.h"
#include "gui/pages/category/CategoryPage.h"
#include "gui/pages/focus/FocusPage.h"
#include "gui/pages/integrations/CatalogPage.h"
#include "gui/pages/integrations/IntegrationPage.h"
#include "gui/pages/notes/NotesPage.h"
#include "gui/pages/overview/OverviewPage.h"
#include "gui/pages/settings/SettingsPage.h"
#include "gui/pages/tools/ToolsPage.h"

namespace quillbrook {

QWidget* createPage(const ContentPage& page, PageSources& sources) {
    // Every kind has its case and no default, so a new kind fails the build until it has a page.
    switch (page.kind) {
    case ContentPage::Kind::integration:
        // The integration is dereferenced only once it is known to be set; a page of this kind
        // without one gives null.
        return page.integration ? createIntegrationPage(*page.integration, false, sources, nullptr) : nullptr;
    case ContentPage::Kind::overview:
        return createOverviewPage(sources, nullptr);
    case ContentPage::Kind::category:
        return createCategoryPage(sources, nullptr);
    case ContentPage::Kind::insights:
        // The insights kind is served by the catalog page.
        return createCatalogPage(sources, nullptr);
    case ContentPage::Kind::focus:
        return createFocusPage(sources, nullptr);
    case ContentPage::Kind::notes:
        return createNotesPage(sources, nullptr);
    case ContentPage::Kind::tools:
        return createToolsPage(sources, nullptr);
    case ContentPage::Kind::settings:
        return createSettingsPage(page.settingsPane, sources, nullptr);
    }
    // Reached only if the kind holds a value outside its enumerators, since each case returns.
    return nullptr;
}

void installPages(ContentArea& area, PageSources& sources) {
    // The capture refers to the caller's object, not a copy, so it stays usable after this
    // function returns.
    area.setPageFactory([&sources](const ContentPage& page) { return createPage(page, sources); });
}

} // namespace quillbrook
