#include "gui/pages/integrations/IntegrationConnectForm.h"

namespace quillbrook {

QWidget* createIntegrationConnectForm([[maybe_unused]] IntegrationKind kind, [[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
