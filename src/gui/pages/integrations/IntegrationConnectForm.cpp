#include "gui/pages/integrations/IntegrationConnectForm.h"

#include "gui/pages/integrations/IntegrationConnectFormAdapter.h"

#include <memory>

namespace quillbrook {

QWidget* createIntegrationConnectForm(IntegrationKind kind, PageSources& sources, QWidget* parent) {
    // The host keeps no drafts: the typed key and scope live with the form, and the form offers
    // no Disconnect of its own.
    auto store = std::make_shared<std::pair<std::string, std::string>>();
    return new IntegrationConnectFormAdapter(kind, sources, IntegrationConnectFormAdapter::ownTexts(store),
                                             {}, parent);
}

} // namespace quillbrook
