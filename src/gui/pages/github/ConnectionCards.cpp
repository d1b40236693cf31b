#include "gui/pages/github/ConnectionCards.h"

namespace quillbrook {

QWidget* createConnectionCards([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
