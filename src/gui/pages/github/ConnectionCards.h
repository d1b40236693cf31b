#pragma once

#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

// The GitHub and Vercel connection cards of the settings screen.
QWidget* createConnectionCards(PageSources& sources, QWidget* parent);

} // namespace quillbrook
