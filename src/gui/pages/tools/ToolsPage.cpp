#include "gui/pages/tools/ToolsPage.h"

namespace quillbrook {

QWidget* createToolsPage([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
