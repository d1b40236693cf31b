/*
 * Picks the concrete section view for an integration kind and creates it under the given parent,
 * so callers work through the shared base class and never name a view themselves.
 */
#include "gui/pages/integrations/IntegrationSections.h"

#include "gui/pages/integrations/sections/AgentsSectionView.h"
#include "gui/pages/integrations/sections/DataFastSectionView.h"
#include "gui/pages/integrations/sections/GitLabSectionView.h"
#include "gui/pages/integrations/sections/LinearSectionView.h"
#include "gui/pages/integrations/sections/ResendSectionView.h"
#include "gui/pages/integrations/sections/SentrySectionView.h"
#include "gui/pages/integrations/sections/StripeSectionView.h"
#include "gui/pages/integrations/sections/SupabaseSectionView.h"

namespace quillbrook {

// A new kind adds its builder, its view and one case here.
IntegrationSectionView* createIntegrationSection(IntegrationKind kind, QWidget* parent) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new kind that has no view yet.
    switch (kind) {
    case IntegrationKind::stripe:
        return new StripeSectionView(parent);
    case IntegrationKind::linear:
        return new LinearSectionView(parent);
    case IntegrationKind::gitlab:
        return new GitLabSectionView(parent);
    case IntegrationKind::datafast:
        return new DataFastSectionView(parent);
    case IntegrationKind::sentry:
        return new SentrySectionView(parent);
    case IntegrationKind::supabase:
        return new SupabaseSectionView(parent);
    case IntegrationKind::resend:
        return new ResendSectionView(parent);
    case IntegrationKind::agents:
        return new AgentsSectionView(parent);
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum; callers
    // must allow for null.
    return nullptr;
}

} // namespace quillbrook
