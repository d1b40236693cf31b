#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The form that connects the selected project to its Vercel projects.
QWidget* createVercelConnectForm(PageSources& sources, QWidget* parent);

} // namespace quillbrook
