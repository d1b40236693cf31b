#pragma once

#include "core/state/IntegrationKind.h"
#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The form that connects one further integration.
QWidget* createIntegrationConnectForm(IntegrationKind kind, PageSources& sources, QWidget* parent);

} // namespace quillbrook
