#include "gui/pages/integrations/CatalogPage.h"

namespace quillbrook {

QWidget* createCatalogPage([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
