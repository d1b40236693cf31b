/*
 * Hands the concrete detail page back as a plain QWidget, so callers depend on neither its class
 * nor its header.
 */
#include "gui/pages/integrations/IntegrationPage.h"

#include "gui/pages/integrations/IntegrationDetailPage.h"

namespace quillbrook {

QWidget* createIntegrationPage(IntegrationKind kind, bool configurationOnly, PageSources& sources,
                               QWidget* parent) {
    return new IntegrationDetailPage(kind, configurationOnly, sources, parent);
}

} // namespace quillbrook
