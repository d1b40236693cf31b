#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The focus timer page.
QWidget* createFocusPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
