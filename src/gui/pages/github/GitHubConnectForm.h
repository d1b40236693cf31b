#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The form that connects the selected project to a GitHub repository.
QWidget* createGitHubConnectForm(PageSources& sources, QWidget* parent);

} // namespace quillbrook
