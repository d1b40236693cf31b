#include "gui/pages/integrations/CatalogPage.h"

#include "gui/pages/integrations/IntegrationsCatalogPage.h"

namespace quillbrook {

QWidget* createCatalogPage(PageSources& sources, QWidget* parent) {
    return new IntegrationsCatalogPage(sources, parent);
}

} // namespace quillbrook
