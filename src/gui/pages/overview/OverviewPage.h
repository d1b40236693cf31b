#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The overview of the selected project: its status card, pulse and cards.
QWidget* createOverviewPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
