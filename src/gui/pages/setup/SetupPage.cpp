#include "gui/pages/setup/SetupPage.h"

namespace quillbrook {

QWidget* createSetupPage([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the root view shows its placeholder line.
    return nullptr;
}

} // namespace quillbrook
