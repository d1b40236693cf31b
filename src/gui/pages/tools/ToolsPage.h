#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The developer tools page.
QWidget* createToolsPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
