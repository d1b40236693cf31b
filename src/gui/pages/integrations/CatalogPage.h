#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The catalogue of integrations (the Insights section).
QWidget* createCatalogPage(PageSources& sources, QWidget* parent);

} // namespace quillbrook
