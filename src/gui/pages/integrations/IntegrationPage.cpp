#include "gui/pages/integrations/IntegrationPage.h"

namespace quillbrook {

QWidget* createIntegrationPage([[maybe_unused]] IntegrationKind kind, [[maybe_unused]] bool configurationOnly, [[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
