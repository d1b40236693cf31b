#include "gui/pages/overview/OverviewPage.h"

namespace quillbrook {

QWidget* createOverviewPage([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
