#include "gui/pages/deployments/DeploymentsPage.h"

namespace quillbrook {

QWidget* createDeploymentsPage([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
