#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The guided setup, shown in place of the panel's pages while it is pending.
QWidget* createSetupPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
