#include "gui/pages/integrations/IntegrationSections.h"

#include "gui/pages/integrations/sections/PlaceholderSectionView.h"
#include "gui/pages/integrations/sections/StripeSectionView.h"

namespace quillbrook {

// A new kind adds its builder, its view and one case here.
IntegrationSectionView* createIntegrationSection(IntegrationKind kind, QWidget* parent) {
    switch (kind) {
    case IntegrationKind::stripe:
        return new StripeSectionView(parent);
    case IntegrationKind::linear:
    case IntegrationKind::gitlab:
    case IntegrationKind::datafast:
    case IntegrationKind::sentry:
    case IntegrationKind::supabase:
    case IntegrationKind::resend:
    case IntegrationKind::agents:
        return new PlaceholderSectionView(kind, parent);
    }
    return new PlaceholderSectionView(kind, parent);
}

} // namespace quillbrook
