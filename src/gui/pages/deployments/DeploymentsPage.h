#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The deployments page of the selected project, with the Vercel connection form while none is made.
QWidget* createDeploymentsPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
