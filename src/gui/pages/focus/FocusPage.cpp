#include "gui/pages/focus/FocusPage.h"

namespace quillbrook {

QWidget* createFocusPage([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
