#include "gui/pages/deployments/VercelConnectForm.h"

namespace quillbrook {

QWidget* createVercelConnectForm([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
