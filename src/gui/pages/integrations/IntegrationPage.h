#pragma once

#include "core/state/IntegrationKind.h"
#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The detail page of one further integration: its section, or its connection form.
QWidget* createIntegrationPage(IntegrationKind kind, bool configurationOnly, PageSources& sources,
                               QWidget* parent);

} // namespace quillbrook
