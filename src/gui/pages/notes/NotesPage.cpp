#include "gui/pages/notes/NotesPage.h"

namespace quillbrook {

QWidget* createNotesPage([[maybe_unused]] PageSources& sources, [[maybe_unused]] QWidget* parent) {
    // Not built yet: the content area shows its placeholder.
    return nullptr;
}

} // namespace quillbrook
