#pragma once

#include "gui/navigation/ContentPage.h"
#include "gui/pages/PageSources.h"

class QWidget;

namespace quillbrook {

class ContentArea;

// The one place that knows every page: builds the page of a content page's kind from the page
// sources. Null where a kind has no page yet (the content area then shows its placeholder).
QWidget* createPage(const ContentPage& page, PageSources& sources);
// Installs `createPage` as the content area's page factory; `sources` outlives the area.
void installPages(ContentArea& area, PageSources& sources);

} // namespace quillbrook
