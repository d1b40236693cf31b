#pragma once

#include "gui/pages/PageSources.h"

#include <string>

class QWidget;

namespace quillbrook {

// The form that connects the selected project to a GitHub repository.
// The repository field shows the saved repository while no draft is held.
QWidget* createGitHubConnectForm(PageSources& sources, QWidget* parent);
// The same form with a fixed initial repository (the guided setup passes an empty one).
QWidget* createGitHubConnectForm(PageSources& sources, const std::string& initialRepository, QWidget* parent);

} // namespace quillbrook
