#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The GitHub page of the selected project, with the connection form while none is made.
QWidget* createGitHubPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
