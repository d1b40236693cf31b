#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The notes page: the scratchpad and the saved notes.
QWidget* createNotesPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
